// Counterparty entries: any text parses without failing; a parse that succeeds
// gives the name before the first "(" and the id between it and the next ")";
// an entry made from a name and an id parses back to them.
#include "CounterpartyEntry.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList t = fuzzTexts(data, size, 3);
    const qnr::CounterpartyParse parsed = qnr::parseCounterpartyEntry(t[0]);
    if (parsed.ok()) {
        const qsizetype open = t[0].indexOf(QLatin1Char('('));
        FUZZ_CHECK(open >= 0);
        FUZZ_CHECK(parsed.name == t[0].left(open));
        FUZZ_CHECK(t[0].mid(open + 1).startsWith(parsed.id + QLatin1Char(')')));
        FUZZ_CHECK(!parsed.id.contains(QLatin1Char(')')));
    } else {
        FUZZ_CHECK(parsed.errors.size() >= 1 && parsed.errors.size() <= 2);
    }
    // Names and ids as the Logs table holds them: no brackets in the id.
    const QString name = t[1];
    QString id = t[2];
    id.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    if (!name.contains(QLatin1Char('(')) && !id.trimmed().isEmpty() && id == id.trimmed()) {
        const qnr::CounterpartyParse back = qnr::parseCounterpartyEntry(qnr::counterpartyEntry(name, id));
        FUZZ_CHECK(back.ok());
        FUZZ_CHECK(back.id == id);
        FUZZ_CHECK(back.name.trimmed() == name.trimmed());
    }
    return 0;
}
