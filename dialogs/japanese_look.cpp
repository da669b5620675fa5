#include "dialogs/japanese_look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProxyStyle>

namespace xrv::gui {

namespace {

constexpr int kPointSize = 9;

// Metric-compatible families first, so Latin text and kana come from one family and the
// layouts keep their proportions.
const QStringList kProportional{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                QStringLiteral("IPAPGothic"),    QStringLiteral("IPA Pゴシック"),
                                QStringLiteral("VL PGothic"),    QStringLiteral("Noto Sans CJK JP")};
const QStringList kFixed{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                         QStringLiteral("IPAGothic"),    QStringLiteral("IPAゴシック"),
                         QStringLiteral("VL Gothic"),    QStringLiteral("Noto Sans Mono CJK JP")};

// Fusion and some other styles open a non-editable list as tall as all its entries; lists of
// 96 or 128 sources then fill the screen. Without the style hint the list honours
// maxVisibleItems and scrolls.
class ScrollingListStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QFont mapped(const QStringList& candidates) {
    QFont font(presentFamily(candidates), kPointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

QString presentFamily(const QStringList& candidates) {
    for (const QString& family : candidates) {
        if (QFontDatabase::hasFamily(family)) return family;
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (!japanese.isEmpty()) return japanese.constFirst();
    return QApplication::font().family();
}

QFont dialogFont() {
    return mapped(kProportional);
}

QFont fixedTitleFont() {
    QFont font = mapped(kFixed);
    font.setFixedPitch(true);
    return font;
}

void installJapaneseLook(QApplication& application, Language language) {
    installLanguage(application, language);
    QApplication::setStyle(new ScrollingListStyle);
    QApplication::setFont(dialogFont());
}

}  // namespace xrv::gui
