/*
 * Converts a settings image to JSON text and back by sending visitors through
 * `file_layout::visitFields`, so both directions follow one list of fields. On export a visitor
 * gathers the values by field name and `imageToJson` lays them out as text. On import `checkShape`
 * has to pass first, because the importing visitor then reads array entries by position. Problems
 * go into one shared error list instead of stopping at the first, and an import succeeds only if
 * that list is empty at the end. The search for duplicate keys works on the raw text, apart from
 * the rest.
 */
#include "cli/image_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "cli/cli_support.h"
#include "core/settings_file_layout.h"

namespace xrv::cli {

namespace {

using file_layout::FieldLabel;

// A negative index means the field lacks that level: a = 2, b = 5 gives "name[2][5]", a = 2, b =
// -1 gives "name[2]", and a single value is the bare name.
QString keyOf(const FieldLabel& label) {
    QString key = QString::fromLatin1(label.field.data(), label.field.size());
    if (label.a >= 0) key += '[' + QString::number(label.a) + ']';
    if (label.b >= 0) key += '[' + QString::number(label.b) + ']';
    return key;
}

QString fieldName(const FieldLabel& label) {
    return QString::fromLatin1(label.field.data(), label.field.size());
}

// The set is spelled out, so neither the locale nor a negative `char` can change the answer.
bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// No code page 932 trail byte is below 0x40, so such a byte is a character of its own.
bool isAsciiControl(char c) {
    // Where `char` is signed, bytes from 0x80 up are negative and would pass the test below as
    // less than 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// A title never takes a control character from what a user types; one that a settings file
// held is exported with this key, so that import gives the same file back.
constexpr char kKeepControlKey[] = "keepControl";

class Exporter {
  public:
    // The range limits are ignored here: export writes what the image holds, and only import
    // checks it.
    void number(std::int32_t value, int, int, const FieldLabel& label) { put(label, value); }
    // Both forms are written. On import the bytes win, and the text has to agree with them.
    void title(const SjisString& title, const FieldLabel& label) {
        QJsonObject t;
        t["text"] = titleText(title);
        t["sjis"] = QString::fromLatin1(QByteArray::fromStdString(title.bytes).toHex().toUpper());
        if (std::any_of(title.bytes.begin(), title.bytes.end(), isAsciiControl)) {
            t[kKeepControlKey] = true;
        }
        put(label, t);
    }
    void password(const std::string& text, const FieldLabel& label) {
        // Latin-1 maps each byte to one character, so bytes above 0x7F survive the way out and
        // back.
        put(label, QString::fromLatin1(text.data(), text.size()));
    }

    // Keys in file order.
    std::vector<std::pair<QString, QJsonValue>> take() {
        std::vector<std::pair<QString, QJsonValue>> fields;
        for (const QString& name : order_) {
            if (auto t = tables_.find(name); t != tables_.end()) {
                QJsonArray outer;
                for (const QJsonArray& row : t->second) outer.append(row);
                fields.emplace_back(name, outer);
            } else if (auto l = lists_.find(name); l != lists_.end()) {
                fields.emplace_back(name, l->second);
            } else {
                fields.emplace_back(name, scalars_[name]);
            }
        }
        return fields;
    }

  private:
    // All entries of a field must be visited one after another: only the last name is compared, so
    // a field resumed after another one would be listed, and written, twice. Entries are appended
    // in the order they come, so the innermost index has to rise from 0.
    void put(const FieldLabel& label, const QJsonValue& value) {
        const QString name = fieldName(label);
        if (order_.empty() || order_.back() != name) order_.push_back(name);
        if (label.a < 0) {
            scalars_[name] = value;
        } else if (label.b < 0) {
            lists_[name].append(value);
        } else {
            auto& rows = tables_[name];
            // The row index may run ahead: a = 4 on an empty table makes five rows, the first four
            // still empty.
            if (rows.size() <= static_cast<std::size_t>(label.a)) rows.resize(label.a + 1);
            rows[label.a].append(value);
        }
    }

    std::vector<QString> order_;
    std::map<QString, QJsonValue> scalars_;
    std::map<QString, QJsonArray> lists_;
    std::map<QString, std::vector<QJsonArray>> tables_;
};

// The shape of every field: how many entries each level holds.
class ShapeReader {
  public:
    void number(std::int32_t, int, int, const FieldLabel& label) { note(label); }
    void title(const SjisString&, const FieldLabel& label) { note(label); }
    void password(const std::string&, const FieldLabel& label) { note(label); }
    struct Shape {
        int outer = 0;  // 0: a single value
        int inner = 0;  // 0: a flat list
    };
    std::map<QString, Shape> shapes;

  private:
    // The highest index seen plus one is the length: labels up to a = 4, b = 15 give outer 5 and
    // inner 16, while an index of -1 leaves 0.
    void note(const FieldLabel& label) {
        Shape& s = shapes[fieldName(label)];
        s.outer = std::max(s.outer, label.a + 1);
        s.inner = std::max(s.inner, label.b + 1);
    }
};

// Each method assigns its field only after its checks and otherwise records an error and returns,
// so one pass can report problems in many fields.
class Importer {
  public:
    Importer(const QJsonObject& json, QStringList& errors) : json_(json), errors_(errors) {}

    void number(std::int32_t& field, int lo, int hi, const FieldLabel& label) {
        const QJsonValue v = valueAt(label);
        // JSON has no integer type, so 7.0 is accepted as 7 and 7.5 is refused. Anything that is
        // not a number becomes NaN.
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || std::floor(d) != d) {
            fail(label, "must be a whole number");
            return;
        }
        // Compared as a double before the cast, because converting a value such as 1e10 to a
        // 32-bit integer is undefined.
        if (d < lo || d > hi) {
            // Twelve significant digits keep a value like 4294967296 readable instead of turning
            // it into an exponent.
            fail(label, QString::number(d, 'g', 12) + " is outside " + QString::number(lo) + ".." +
                            QString::number(hi));
            return;
        }
        field = static_cast<std::int32_t>(d);
    }

    void title(SjisString& title, const FieldLabel& label) {
        const QJsonValue v = valueAt(label);
        if (!v.isObject()) {
            fail(label, "must be an object with \"text\" or \"sjis\"");
            return;
        }
        const QJsonObject t = v.toObject();
        // An unknown key does not end the checks of this title, but the recorded error still makes
        // the whole import fail.
        for (const QString& k : t.keys()) {
            if (k != "text" && k != "sjis" && k != kKeepControlKey) {
                fail(label, "unknown key \"" + k + "\"");
            }
        }
        const QJsonValue keepControl = t.value(kKeepControlKey);
        // A missing flag is fine and counts as false further down.
        if (!keepControl.isUndefined() && !keepControl.isBool()) {
            fail(label, QStringLiteral("\"%1\" must be true or false").arg(kKeepControlKey));
            return;
        }
        const QJsonValue text = t.value("text");
        const QJsonValue sjis = t.value("sjis");
        // One of the two is enough, but whichever is present must be a string.
        if ((!text.isUndefined() && !text.isString()) ||
            (!sjis.isUndefined() && !sjis.isString()) ||
            (text.isUndefined() && sjis.isUndefined())) {
            fail(label, "needs \"text\" or \"sjis\" as a string");
            return;
        }
        SjisString bytes;
        if (sjis.isString()) {
            const QByteArray hex = sjis.toString().toLatin1();
            // `fromHex` skips characters that are not hexadecimal digits, so the length is checked
            // afterwards: "82ZZ" gives one byte from four characters and is refused.
            const QByteArray raw = QByteArray::fromHex(hex);
            if (hex.size() % 2 != 0 || raw.size() * 2 != hex.size() ||
                raw.toHex().toUpper() != hex.toUpper()) {
                fail(label, "\"sjis\" must be pairs of hexadecimal digits");
                return;
            }
            bytes.bytes = raw.toStdString();
            // Someone who edits the text and leaves the old bytes in place would otherwise see the
            // edit ignored, since the bytes take precedence.
            if (text.isString() && titleText(bytes) != text.toString()) {
                fail(label, "\"text\" and \"sjis\" disagree; give only the one you changed");
                return;
            }
        } else {
            const auto encoded = titleFromText(text.toString());
            if (!encoded) {
                fail(label, "\"text\" holds a character that code page 932 cannot hold");
                return;
            }
            bytes = *encoded;
        }
        // The limit counts bytes, so a double-byte character uses two of them.
        if (bytes.size() > static_cast<std::size_t>(kMaxTitleBytes)) {
            fail(label, QString::number(bytes.size()) + " bytes, more than " +
                            QString::number(kMaxTitleBytes));
            return;
        }
        // These checks apply to titles from either form. White space is tested first because tab
        // and newline are control characters too, and the keep flag must not let them through.
        for (char c : bytes.bytes) {
            // White space would split the file's line and a NUL end it: no file holds them.
            if (isAsciiSpace(c) || c == '\0') {
                fail(label, "holds ASCII white space (use the full-width space)");
                return;
            }
            if (isAsciiControl(c) && !keepControl.toBool()) {
                const auto byte = static_cast<unsigned char>(c);
                fail(label, QStringLiteral("holds the ASCII control character 0x%1")
                                .arg(byte, 2, 16, QChar('0'))
                                .toUpper());
                return;
            }
        }
        if (bytes.bytes == "s") {
            fail(label, "the single letter \"s\" stands for an empty title in the file");
            return;
        }
        title = bytes;
    }

    void password(std::string& text, const FieldLabel& label) {
        const QJsonValue v = valueAt(label);
        const QString s = v.toString();
        // An empty text passes: it is a string, it is short enough, and the loop below has nothing
        // to look at.
        if (!v.isString() || s.size() > kPasswordLength) {
            fail(label,
                 "must be a text of at most " + QString::number(kPasswordLength) + " characters");
            return;
        }
        for (QChar c : s) {
            // Each character has to fit one byte, as the Latin-1 conversion below cannot represent
            // anything above 0xFF.
            if (c.unicode() > 0xFF || c.unicode() <= 0x20 || c.unicode() == 0x7F) {
                fail(label, "must hold no white space or control characters");
                return;
            }
        }
        text = s.toLatin1().toStdString();
    }

  private:
    // Relies on `checkShape` having passed, so that the key and each index exist.
    QJsonValue valueAt(const FieldLabel& label) const {
        QJsonValue v = json_.value(fieldName(label));
        if (label.a >= 0) v = v.toArray().at(label.a);
        if (label.b >= 0) v = v.toArray().at(label.b);
        return v;
    }

    void fail(const FieldLabel& label, const QString& why) {
        constexpr int kMaxErrors = 40;
        // The cap keeps a file that is wrong throughout from flooding the output. Dropping further
        // messages cannot turn failure into success, since the list is no longer empty by then.
        if (errors_.size() < kMaxErrors) errors_ << "key " + keyOf(label) + ": " + why;
    }

    const QJsonObject& json_;
    QStringList& errors_;
};

// Every key known, every array of the right length, so values can be read by position.
bool checkShape(const QJsonObject& json, QStringList& errors) {
    // The probe image serves only to make the visitor see every label; its values are not used.
    SettingsImage probe;
    ShapeReader shapes;
    file_layout::visitFields(probe, shapes);
    for (const QString& key : json.keys()) {
        if (!shapes.shapes.count(key)) errors << "key " + key + ": unknown";
    }
    for (const auto& [name, shape] : shapes.shapes) {
        const QJsonValue v = json.value(name);
        if (v.isUndefined()) {
            errors << "key " + name + ": missing";
            continue;
        }
        // The type of a single value is left to the importer, which knows whether it expects a
        // number, a title or a password.
        if (shape.outer == 0) continue;
        if (!v.isArray() || v.toArray().size() != shape.outer) {
            errors << "key " + name + ": must be an array of " + QString::number(shape.outer) +
                          " entries";
            continue;
        }
        if (shape.inner == 0) continue;
        const QJsonArray outer = v.toArray();
        for (int i = 0; i < outer.size(); ++i) {
            if (!outer.at(i).isArray() || outer.at(i).toArray().size() != shape.inner) {
                errors << "key " + name + '[' + QString::number(i) + "]: must be an array of " +
                              QString::number(shape.inner) + " entries";
            }
        }
    }
    // The caller's list must come in empty, because an entry already in it counts as a failure
    // here.
    return errors.isEmpty();
}

// One value as compact JSON, strings escaped by Qt.
QByteArray compact(const QJsonValue& value) {
    if (value.isArray()) {
        QByteArray text = "[";
        const QJsonArray items = value.toArray();
        for (int i = 0; i < items.size(); ++i) text += (i ? ", " : "") + compact(items.at(i));
        return text + "]";
    }
    // A JSON document needs an array or object at its top, so the value is wrapped in an array and
    // the brackets are cut off again: 7 becomes "[7]", then "7".
    const QByteArray one = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return one.mid(1, one.size() - 2);
}

}  // namespace

QByteArray imageToJson(const SettingsImage& image) {
    Exporter exporter;
    file_layout::visitFields(image, exporter);
    // Tables of numbers one row to a line: readable, and a diff shows the row that changed.
    QByteArray text = "{\n";
    const auto fields = exporter.take();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& [name, value] = fields[i];
        text += "    " + compact(name) + ": ";
        // The first entry decides the layout: a flat list of numbers stays on one line, while
        // rows, titles and other entries get a line each. An empty array stays "[]".
        if (value.isArray() && !value.toArray().isEmpty() && !value.toArray().at(0).isDouble()) {
            text += "[\n";
            const QJsonArray rows = value.toArray();
            for (int r = 0; r < rows.size(); ++r) {
                // JSON allows no comma after the last entry.
                text += "        " + compact(rows.at(r)) + (r + 1 < rows.size() ? ",\n" : "\n");
            }
            text += "    ]";
        } else {
            text += compact(value);
        }
        text += i + 1 < fields.size() ? ",\n" : "\n";
    }
    text += "}\n";
    return text;
}

QString duplicateKeyError(const QByteArray& json) {
    // One entry per open object (its keys so far) or array (nullopt).
    std::vector<std::optional<std::set<QString>>> open;
    // True only where the next string would be a key: after an opening brace, or after a comma
    // directly inside an object.
    bool expectKey = false;
    int line = 1;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        // Valid JSON has no raw newline inside a string, so the string loop below need not count
        // lines.
        if (c == '\n') {
            ++line;
        } else if (c == '{') {
            open.emplace_back(std::set<QString>{});
            expectKey = true;
        } else if (c == '[') {
            open.emplace_back(std::nullopt);
        } else if (c == '}' || c == ']') {
            if (!open.empty()) open.pop_back();
            // The comma that may follow decides afresh, by the container that is now innermost.
            expectKey = false;
        } else if (c == ',') {
            expectKey = !open.empty() && open.back().has_value();
        } else if (c == ':') {
            expectKey = false;
        } else if (c == '"') {
            // Escapes decoded, so that "a" and "\u0061" are the same key.
            QString text;
            QByteArray raw;
            // Consumes the whole string, so that braces, commas and colons inside it are not taken
            // for structure. It stops on the closing quote.
            for (++i; i < json.size() && json.at(i) != '"'; ++i) {
                if (json.at(i) != '\\' || i + 1 >= json.size()) {
                    raw += json.at(i);
                    continue;
                }
                // Plain bytes are collected and decoded together, so a multi-byte UTF-8 character
                // is not split; they must be added before the escape to keep the order.
                text += QString::fromUtf8(raw);
                raw.clear();
                const char e = json.at(++i);
                if (e == 'u' && i + 4 < json.size()) {
                    // One escape is one UTF-16 unit, so the two halves of a surrogate pair end up
                    // side by side and form one character.
                    text += QChar(static_cast<char16_t>(json.mid(i + 1, 4).toUShort(nullptr, 16)));
                    i += 4;
                } else {
                    static constexpr std::string_view kFrom = "bfnrt", kTo = "\b\f\n\r\t";
                    // The two strings run in parallel: 'n' is at index 2 and gives a newline. A
                    // quote, backslash or slash is not found and stands for itself.
                    const auto at = kFrom.find(e);
                    text += at == std::string_view::npos ? QChar::fromLatin1(e)
                                                         : QChar::fromLatin1(kTo[at]);
                }
            }
            text += QString::fromUtf8(raw);
            if (expectKey && !open.empty() && open.back()) {
                // A failed insert means the key is already in this object. The same key in a
                // nested or neighbouring object has its own set, and the line reported is that of
                // the second occurrence.
                if (!open.back()->insert(text).second) {
                    return "line " + QString::number(line) + ": key \"" + text +
                           "\" appears twice in one object";
                }
                expectKey = false;
            }
        }
    }
    return {};
}

bool imageFromJson(const QJsonObject& json, SettingsImage& image, QStringList& errors) {
    // Stops before any value is read, so errors in values appear only once the shape is right.
    if (!checkShape(json, errors)) return false;
    Importer importer(json, errors);
    file_layout::visitFields(image, importer);
    return errors.isEmpty();
}

}  // namespace xrv::cli
