// What a save does, and in which order; its calls into the file system are in
// atomic_file_platform.h.
#include "core/atomic_file.h"

#include <atomic>
#include <charconv>

#include "core/atomic_file_platform.h"

namespace xrv {

namespace save_io {

namespace {

// Temporary files are named "<target>.xrvsave-<pid>-<n>": the writer's process id tells a later
// save whether the file is still being written.
constexpr std::string_view kTemporaryTag = ".xrvsave-";

}  // namespace

bool fail(std::string* error, const std::string& what, std::error_code err) {
    if (error) *error = what + ": " + err.message();
    return false;
}

std::uint32_t writerOf(std::string_view name) {
    const auto tag = name.rfind(kTemporaryTag);
    if (tag == std::string_view::npos) return 0;
    const std::string_view rest = name.substr(tag + kTemporaryTag.size());
    const char* end = rest.data() + rest.size();
    std::uint32_t pid = 0;
    const auto [afterPid, pidErr] = std::from_chars(rest.data(), end, pid);
    if (pidErr != std::errc() || afterPid == end || *afterPid != '-') return 0;
    unsigned counter = 0;
    const auto [afterCounter, counterErr] = std::from_chars(afterPid + 1, end, counter);
    if (counterErr != std::errc() || afterCounter != end) return 0;
    return pid;
}

}  // namespace save_io

namespace {

using save_io::fail;
using save_io::OpenFile;
using save_io::Target;

// A fresh file beside the target; a name already taken makes it try the next rather than reuse
// it.
std::error_code createTemporary(const std::string& target, std::string& temp, OpenFile& file) {
    static std::atomic<unsigned> counter{0};
    std::error_code err;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + std::string(save_io::kTemporaryTag) +
               std::to_string(save_io::currentProcessId()) + "-" + std::to_string(counter++);
        err = save_io::createNew(temp, file);
        if (err != std::errc::file_exists) return err;
    }
    return err;
}

// Flushes and closes `file` after writing it; `err`: how the writing failed, if it did.
bool flushAndClose(OpenFile& file, std::error_code err, const std::string& name,
                   std::string* error) {
    if (!err) err = save_io::flush(file);
    const std::error_code closeErr = file.close();
    if (err || closeErr) return fail(error, "cannot write " + name, err ? err : closeErr);
    return true;
}

// Overwrites before truncating, so the blocks the old contents hold are reused rather than
// freed and claimed again.
bool writeInPlace(Target& target, std::string_view bytes, std::string* error) {
    OpenFile file = std::move(target.file);
    std::error_code err = save_io::writeAll(file, bytes);
    if (!err) err = save_io::truncate(file, bytes.size());
    return flushAndClose(file, err, target.path, error);
}

bool writeAndRename(OpenFile& file, const std::string& temp, const std::string& target,
                    std::string_view bytes, std::string* error, const RenameStep& rename) {
    if (!flushAndClose(file, save_io::writeAll(file, bytes), target, error)) {
        save_io::removeFile(temp);
        return false;
    }
    if (const std::error_code err = rename(temp, target)) {
        save_io::removeFile(temp);
        return fail(error, "cannot replace " + target, err);
    }
    return true;
}

}  // namespace

bool replaceFileContents(const std::string& path, std::string_view bytes, std::string* error,
                         const RenameStep& rename) {
    Target target;
    if (!save_io::openTarget(path, target, error)) return false;
    save_io::removeStaleTemporariesBeside(target.path);

    // A rename would split a file of several hard links, so it is written in place.
    if (target.exists() && target.links != 1) return writeInPlace(target, bytes, error);
    std::string temp;
    OpenFile file;
    if (const std::error_code err = createTemporary(target.path, temp, file)) {
        // A folder the user may not write still lets an existing file be written in place.
        if (target.exists() &&
            (err == std::errc::permission_denied || err == std::errc::operation_not_permitted)) {
            return writeInPlace(target, bytes, error);
        }
        return fail(error, "cannot create " + target.path, err);
    }
    if (target.exists()) {
        if (!save_io::adoptIdentity(file, target.file)) {
            file.close();
            save_io::removeFile(temp);
            return writeInPlace(target, bytes, error);
        }
        // Not held open while it is replaced: on Windows, ReplaceFileW opens it itself.
        target.file.close();
    }
    return writeAndRename(file, temp, target.path, bytes, error, rename);
}

bool canReplaceFile(const std::string& path, std::string* error) {
    Target target;
    if (!save_io::openTarget(path, target, error)) return false;
    if (target.exists()) return true;
    std::string temp;
    OpenFile file;
    if (const std::error_code err = createTemporary(target.path, temp, file)) {
        return fail(error, "cannot create " + target.path, err);
    }
    file.close();
    save_io::removeFile(temp);
    return true;
}

}  // namespace xrv
