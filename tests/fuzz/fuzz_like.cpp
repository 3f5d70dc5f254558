// The LIKE matcher: agrees with the plain backtracking match on short inputs, and
// finishes on long ones (libFuzzer's time-out catches a matcher that backtracks).
#include "FuzzInput.h"
#include "LikePattern.h"
#include "ReferenceLike.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList t = fuzzTexts(data, size, 2);
    const QString text = t[0].toCaseFolded();
    const QString pattern = t[1].toCaseFolded();
    const bool matched = qnr::data::LikePattern(pattern).matches(text);
    if (text.size() <= 12 && pattern.size() <= 10)
        FUZZ_CHECK(matched == qnr::test::referenceLike(text, 0, pattern, 0));
    return 0;
}
