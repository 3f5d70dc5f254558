// The T-SQL translation: any statement translates without failing, and a text
// literal of the input is found unchanged in the output.
#include "FuzzInput.h"
#include "SqlTranslator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList t = fuzzTexts(data, size, 2);
    (void)qnr::data::translateToSqlite(t[0]);
    // A literal spliced into a statement stays as it was.
    QString literal = t[1];
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    const QString statement = QStringLiteral("SELECT * FROM dbo.Logs WHERE LogEpon = '") + literal +
                              QStringLiteral("' ORDER BY LogEpon");
    const QString translated = qnr::data::translateToSqlite(statement);
    FUZZ_CHECK(translated.contains(QLatin1Char('\'') + literal + QLatin1Char('\'')));
    return 0;
}
