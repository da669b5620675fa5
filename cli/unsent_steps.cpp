#include "cli/unsent_steps.h"

#include "catalogue/password.h"
#include "catalogue/patterns.h"
#include "catalogue/runs.h"
#include "catalogue/wire.h"
#include "core/title_codec.h"

namespace xrv::cli {

namespace {

struct Refusal {
    std::string_view kind;
    const char* reason;
};
constexpr Refusal kRefusals[] = {
    {kAllSkipText, "every channel of the sequence pattern is SKIP"},
    {kTitleRefusedText, "the title holds a character outside JIS X 0208 levels 1 and 2"},
    {kPasswordDigitsText, "the password number is not six digits"},
    {kOutOfRangeKind, "a value lies outside its range for the model"},
};

}  // namespace

QString sendAllStepItem(int inputs, int step) {
    // The read-back run asks for the same items in the same order, its titles two steps later.
    const int readBackStep = step <= 128 + kAllItemsSingleSteps ? step : step + 2;
    const std::string request = readBackCommand(inputs, readBackStep);
    return QString::fromLatin1(request.data() + 1, static_cast<qsizetype>(request.size()) - 3);
}

QString refusalInEnglish(const Message& refusal) {
    const std::string kind = refusalKind(refusal).japanese();
    for (const Refusal& r : kRefusals) {
        if (kind == r.kind) return r.reason;
    }
    return "its encoder refused it";
}

}  // namespace xrv::cli
