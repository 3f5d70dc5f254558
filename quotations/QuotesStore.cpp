/*
 * Builds the SQL statements and grid rows for quotations and their supplier lines, and QuotesStore
 * runs them on the Escape connection. Reads give Listings of tagged rows, or a QuotationView whose
 * snapshot of details, comments and status is what update later writes against. saveQuotation
 * writes the quotation row, its file rows and the counter in one transaction; saveSuppliers and
 * deleteSuppliers go through a named second connection, and saveSupplierFiles stamps new file rows
 * with one clock reading. Each store method taking a quotation id fails as invalid input, before
 * any query, when the id is rejected.
 */
#include "QuotesStore.h"

#include "QuotationStatus.h"

#include <ClockKey.h>
#include <Formatting.h>
#include <Messages.h>

#include <SqlLiteral.h>

#include <QSet>

namespace qnr::quotations {

namespace {

// The name saveSuppliers and deleteSuppliers both hand to data::inSecondConnection.
const QString kSecondConnection = QStringLiteral("qnr-quotation-delete");

// Any kind but Client maps to the supplier column; saveQuotation puts this name into SQL text, and
// only these two fixed names can come from here.
QString counterColumn(QuoteKind kind)
{
    return kind == QuoteKind::Client ? QStringLiteral("ClientQNum") : QStringLiteral("SupplierQNum");
}

} // namespace

NumberProposal proposeNumber(const Counters& counters, QuoteKind kind, const QDate& today)
{
    const bool client = kind == QuoteKind::Client;
    // With client symbol " SQT " and counter 41 this gives "SQT", "42" and the last two digits of
    // today's four-digit year; the other kind's counter is ignored.
    return {(client ? counters.clientSymbol : counters.supplierSymbol).trimmed(),
            QString::number(counters.number(kind) + 1), today.toString(QStringLiteral("yyyy")).mid(2, 2)};
}

qint64 leadingNumber(const QString& text)
{
    qint64 value = 0;
    // Reads digits from the start and stops at the first non-digit: "42-3" gives 42, while "SQT42"
    // and "" give 0.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Once value exceeds (max - 9) / 10 the remaining digits are dropped, so a very long run
        // gives its leading part instead of overflowing.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QString quotationReference(const NumberProposal& boxes)
{
    return boxes.symbol + boxes.number + QLatin1Char('/') + boxes.year;
}

QString supplierReference(const QString& quoteNumber, int lines, const QDate& today)
{
    // The count follows the number with no separator, so any dash must already end quoteNumber:
    // "42-" and 3 give "42-3/" and the year.
    return quoteNumber + QString::number(lines) + QLatin1Char('/') + today.toString(QStringLiteral("yy"));
}

QString countersStatement()
{
    return QStringLiteral("SELECT * FROM qnrQuotationNumbers");
}

QString quotationsStatement(QuoteFilter filter)
{
    // All three keep only QuoteSynalType 0, the value saveQuotation stores for
    // QuoteKind::Supplier, and sort by date; status ids 9 and 10 count as completed.
    switch (filter) {
    case QuoteFilter::Incomplete:
        return QStringLiteral("Select * from qnrQuotation WHERE QuoteSynalType = 0  AND QuoteStatusId <> 9 AND "
                              "QuoteStatusId <> 10 ORDER BY QuoteDate");
    case QuoteFilter::All:
        return QStringLiteral("Select * from qnrQuotation WHERE QuoteSynalType = 0 ORDER BY QuoteDate");
    case QuoteFilter::Completed:
        return QStringLiteral("Select * from qnrQuotation WHERE QuoteSynalType = 0  AND (QuoteStatusId = 9 OR "
                              "QuoteStatusId = 10) ORDER BY QuoteDate");
    }
    // Reached only for a value outside the enum, and the empty statement then goes to list.
    return {};
}

QString quotationsByStatusStatement(int status)
{
    // Unlike quotationsStatement, QuoteSynalType is not restricted here, so quotations of either
    // kind with that status are listed.
    return QStringLiteral("Select * from qnrQuotation WHERE QuoteStatusId =") + QString::number(status) +
           QStringLiteral(" ORDER BY QuoteDate");
}

QString quotationsByCounterpartyStatement(const QString& entry)
{
    // The name goes in through data::quotedUnicode and is matched exactly, again with no
    // restriction on QuoteSynalType.
    return QStringLiteral("Select * from qnrQuotation WHERE QuoteSynalTo =") + data::quotedUnicode(entry) +
           QStringLiteral(" ORDER BY QuoteDate");
}

std::optional<QString> quotationStatement(const QString& quoteId)
{
    const auto id = data::digitsOnly(quoteId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM qnrQuotation WHERE QuoteId=") + *id;
}

std::optional<QString> suppliersStatement(const QString& quoteId)
{
    const auto id = data::digitsOnly(quoteId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM qnrQuotationSuppliers WHERE QuoteId =") + *id;
}

std::optional<QString> deleteSuppliersStatement(const QString& quoteId)
{
    const auto id = data::digitsOnly(quoteId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("DELETE FROM qnrQuotationSuppliers WHERE QuoteId =") + *id;
}

QString deleteSupplierLineStatement(const QString& quoteId, const SupplierLine& line)
{
    auto equals = [](const char* column, const QString& value) {
        return data::blankOrEquals(QLatin1String(column), value.trimmed());
    };
    // Each optional column is compared through data::blankOrEquals with the trimmed value, and TOP
    // (1) removes one row per call, so two identical loaded lines need two calls to go.
    return QStringLiteral("DELETE TOP (1) FROM qnrQuotationSuppliers WHERE SupplierId = ") +
           data::quotedUnicode(line.id.trimmed()) + QStringLiteral(" AND QuoteId = ") +
           data::quoted(quoteId.trimmed()) + QStringLiteral(" AND ") + equals("LogId", line.logId) +
           QStringLiteral(" AND ") + equals("SupplierName", line.name) + QStringLiteral(" AND ") +
           equals("QuotationNumber", line.reference);
}

std::vector<ReportColumn> quotationColumns()
{
    // The order matches QuotationColumn and the cells quotationRow builds.
    return {{QStringLiteral("-"), 0.005},           {QStringLiteral("Date"), 0.1},
            {QStringLiteral("Q Num"), 0.05},        {QStringLiteral("Quotation to"), 0.23},
            {QStringLiteral("Descpription"), 0.23}, {QStringLiteral("Status"), 0.25}};
}

ReportRow quotationRow(const data::Row& row)
{
    ReportRow line;
    const QString id = row.text(QStringLiteral("QuoteId"));
    // Read once, for both the status cell and the check against kRequestFromSupplier.
    const QString status = row.text(QStringLiteral("quotestatus"));
    line.cells = {id,
                  formatDate(row.date(QStringLiteral("QuoteDate"))),
                  row.text(QStringLiteral("QuoteNumber")),
                  row.text(QStringLiteral("QuoteSynalto")),
                  row.text(QStringLiteral("QuoteDescr")),
                  status};
    line.tag = id;
    // Waiting for suppliers: the id in red, the other cells as the list draws them.
    if (status == QLatin1String(kRequestFromSupplier))
        line.cellColors = {QColor(255, 0, 0)};
    return line;
}

std::vector<ReportColumn> supplierColumns()
{
    return {{QStringLiteral("Id"), 0.1},
            {QStringLiteral("QuoteId"), 0.08},
            {QStringLiteral("SuppierId"), 0.08},
            {QStringLiteral("Supplier "), 0.18},
            {QStringLiteral("Quotation"), 0.08},
            {QStringLiteral("File Type"), 0.05},
            {QStringLiteral("Descrription"), 0.15},
            {QStringLiteral("Filename"), 0.12},
            {QStringLiteral("Path"), 0.16}};
}

ReportRow supplierRow(const SupplierLine& s)
{
    ReportRow line;
    // The cells follow SupplierLine's field order, which supplierLineOf reads back by index; the
    // tag is the quotation id, not the line's own id.
    line.cells = {s.id, s.quoteId, s.logId, s.name, s.reference, s.fileType, s.description, s.fileName, s.path};
    line.tag = s.quoteId;
    return line;
}

SupplierLine supplierLineOf(const ReportRow& row)
{
    // A row with fewer than nine cells leaves the missing fields empty, so a short row still gives
    // a SupplierLine.
    auto cell = [&](int i) { return i < row.cells.size() ? row.cells[i] : QString(); };
    return {cell(0), cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7), cell(8)};
}

data::Result<Counters> QuotesStore::counters() const
{
    auto rows = m_escape.select(countersStatement());
    if (!rows)
        return data::failure(rows.error());
    // An empty table is a failure with msg::noCounterRow's text, not zero counters.
    if (rows->isEmpty())
        return data::failure(data::DbError::nothingChanged(msg::noCounterRow().text));
    const data::Row row = rows->row(0);
    return Counters{row.text(QStringLiteral("ClientQSymbol")), qint64(row.number(QStringLiteral("ClientQNum"))),
                    row.text(QStringLiteral("SupplierQSymbol")), qint64(row.number(QStringLiteral("SupplierQNum")))};
}

data::Result<SavedQuotation> QuotesStore::saveQuotation(const NewQuotation& q, const QString& proposedNumber,
                                                        const std::vector<FileLine>& storedFiles,
                                                        const std::vector<FileLine>& files) const
{
    // Every statement below runs on c, the connection inTransaction hands over, and the lambda
    // returns at the first failure, so no later step runs after one fails.
    return data::inTransaction(m_escape, [&](const data::Connection& c) -> data::Result<SavedQuotation> {
        const QString counter = counterColumn(q.kind);
        // Taking the counter row first holds off another workstation's save until
        // this one is done.
        auto held = data::requireRows(
            c.execute(QStringLiteral("UPDATE qnrQuotationNumbers SET %1 = %1 WHERE Id = 1").arg(counter)),
            msg::noCounterRow().text);
        if (!held)
            return data::failure(held.error());
        auto now = c.select(QStringLiteral("SELECT * FROM qnrQuotationNumbers WHERE Id=1"));
        if (!now)
            return data::failure(now.error());
        if (now->isEmpty())
            return data::failure(data::DbError::nothingChanged(msg::noCounterRow().text));
        const qint64 last = qint64(now->row(0).number(counter));
        SavedQuotation saved;
        // A quotation opened in the same second on another workstation may have
        // saved this id already: the next free one is taken (the counter row held
        // above keeps a third from taking it meanwhile).
        auto id = unusedKey(c, QStringLiteral("qnrQuotation"), QStringLiteral("QuoteId"), q.quoteId, true);
        if (!id)
            return data::failure(id.error());
        saved.quoteId = *id;
        saved.number = q.number;
        // Renumbers only when the number is still the proposal and the counter has reached it:
        // proposed "42" with counter now 42 stores "43" and sets renumbered; a typed number is
        // stored as typed.
        if (q.number == proposedNumber && leadingNumber(proposedNumber) <= last) {
            saved.number = QString::number(last + 1);
            saved.renumbered = true;
        }
        // A new quotation starts at status 0, its name from statusName(0), and QuoteSynalType
        // holds the kind as 0 or 1.
        if (auto added = c.append(QStringLiteral("qnrQuotation"), {{QStringLiteral("QuoteId"), saved.quoteId},
                                                                   {QStringLiteral("QuoteDate"), q.date},
                                                                   {QStringLiteral("QuoteSynalType"), int(q.kind)},
                                                                   {QStringLiteral("QuoteNumber"), saved.number},
                                                                   {QStringLiteral("QuoteSynalto"), q.counterparty},
                                                                   {QStringLiteral("QuoteDescr"), q.description},
                                                                   {QStringLiteral("QuoteDetails"), q.details},
                                                                   {QStringLiteral("quotestatus"), statusName(0)},
                                                                   {QStringLiteral("QuoteStatusId"), 0}});
            !added)
            return data::failure(added.error());
        // The file rows carry the quotation's id as their own.
        std::vector<FileLine> listed = files;
        for (FileLine& line : listed) {
            // Only lines whose trimmed id equals the window's id take the saved id, so when
            // unusedKey gave another id the file rows follow it.
            if (line.id.trimmed() == q.quoteId)
                line.id = saved.quoteId;
        }
        // Applied on c, so the file rows share the quotation row's transaction.
        auto filesSaved =
            AttachedFiles(m_escape, m_clock, FileFamily::Quotation).applyChanges(c, saved.quoteId, storedFiles, listed);
        if (!filesSaved)
            return data::failure(filesSaved.error());
        saved.files = *filesSaved;
        // The counter becomes the stored number's leading digits whatever their source: a typed
        // "100A" sets it to 100 and a typed "X5" to 0.
        auto stored = data::requireRows(c.update(QStringLiteral("qnrQuotationNumbers"),
                                                 {{counter, leadingNumber(saved.number)}}, QStringLiteral("Id"), 1),
                                        msg::noCounterRow().text);
        if (!stored)
            return data::failure(stored.error());
        return saved;
    });
}

data::Result<Listing> QuotesStore::list(const QString& statement) const
{
    auto rows = m_escape.select(statement);
    if (!rows)
        return data::failure(rows.error());
    // The Listing keeps the statement it was built from beside its rows.
    Listing listing{statement, {}};
    for (const data::Row row : *rows)
        listing.rows.append(quotationRow(row));
    return listing;
}

data::Result<Listing> QuotesStore::quotations(QuoteFilter filter) const
{
    return list(quotationsStatement(filter));
}

data::Result<Listing> QuotesStore::quotationsByStatus(int status) const
{
    return list(quotationsByStatusStatement(status));
}

data::Result<Listing> QuotesStore::quotationsByCounterparty(const QString& entry) const
{
    return list(quotationsByCounterpartyStatement(entry));
}

data::Result<std::optional<QuotationView>> QuotesStore::quotation(const QString& quoteId) const
{
    const auto statement = quotationStatement(quoteId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a quotation id: ") + quoteId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    if (rows->isEmpty())
        return std::optional<QuotationView>();
    // When several rows match, the last one returned is shown.
    const data::Row row = rows->row(rows->size() - 1);
    QuotationView view;
    view.quoteId = row.text(QStringLiteral("QuoteId"));
    view.date = formatDate(row.date(QStringLiteral("QuoteDate")));
    // An empty QuoteSinquence leaves a trailing dash in Q Num.
    view.number =
        row.text(QStringLiteral("QuoteNumber")) + QLatin1Char('-') + row.text(QStringLiteral("QuoteSinquence"));
    view.requestFrom = row.text(QStringLiteral("QuoteSynalto")).trimmed();
    view.description = row.text(QStringLiteral("QuoteDescr"));
    view.details = row.text(QStringLiteral("QuoteDetails"));
    view.comments = row.text(QStringLiteral("QuoteComments"));
    view.status = row.text(QStringLiteral("quotestatus"));
    view.statusId = int(row.number(QStringLiteral("QuoteStatusId")));
    // Only the four columns update writes are kept.
    view.stored = data::snapshotOf(row, {QStringLiteral("QuoteDetails"), QStringLiteral("QuoteComments"),
                                         QStringLiteral("quotestatus"), QStringLiteral("QuoteStatusId")});
    return std::optional<QuotationView>(view);
}

QString storedStatus(const data::Snapshot& stored)
{
    return stored.value(QStringLiteral("quotestatus"));
}

QStringList clashLines(const data::ChangedElsewhere& elsewhere)
{
    // The status is one field to the user, its name and number two columns.
    return data::clashLines(elsewhere, {{QStringLiteral("QuoteDetails"), QStringLiteral("Details")},
                                        {QStringLiteral("QuoteComments"), QStringLiteral("Comments")},
                                        {QStringLiteral("quotestatus"), QStringLiteral("Status")},
                                        {QStringLiteral("QuoteStatusId"), QStringLiteral("Status")}});
}

data::Result<data::ChangeOutcome> QuotesStore::update(const QString& quoteId, const data::Snapshot& loaded,
                                                      const QString& details, const QString& comments,
                                                      const QString& status) const
{
    // The id goes into the key as toLongLong, so one that is not digits only never reaches the
    // database.
    if (!data::isDigitsOnly(quoteId))
        return data::failure(data::DbError::invalid(QStringLiteral("Not a quotation id: ") + quoteId));
    auto outcome = data::saveChanges(m_escape, QStringLiteral("qnrQuotation"),
                                     {{QStringLiteral("QuoteId"), quoteId.toLongLong()}}, loaded,
                                     {{QStringLiteral("QuoteDetails"), details},
                                      {QStringLiteral("QuoteComments"), comments},
                                      {QStringLiteral("quotestatus"), status},
                                      {QStringLiteral("QuoteStatusId"), statusNumber(status)}});
    // Only a NothingChanged failure is replaced, with the row-gone message; other errors and every
    // success pass through unchanged.
    if (!outcome && outcome.error().kind == data::DbError::Kind::NothingChanged)
        return data::failure(data::DbError::nothingChanged(msg::quotationRowGone().text));
    return outcome;
}

data::Result<std::vector<SupplierLine>> QuotesStore::suppliers(const QString& quoteId) const
{
    const auto statement = suppliersStatement(quoteId);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a quotation id: ") + quoteId));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    std::vector<SupplierLine> lines;
    for (const data::Row row : *rows)
        lines.push_back({row.text(QStringLiteral("SupplierId")),
                         row.text(QStringLiteral("QuoteId")),
                         row.text(QStringLiteral("LogId")),
                         row.text(QStringLiteral("SupplierName")),
                         row.text(QStringLiteral("QuotationNumber")),
                         {},
                         {},
                         {},
                         {}});
    return lines;
}

namespace {

bool sameSupplierRow(const SupplierLine& a, const SupplierLine& b)
{
    // Compares the four stored fields after trimming and ignores quoteId and the file fields, so a
    // line that only gained a file still matches its loaded line.
    return a.id.trimmed() == b.id.trimmed() && a.logId.trimmed() == b.logId.trimmed() &&
           a.name.trimmed() == b.name.trimmed() && a.reference.trimmed() == b.reference.trimmed();
}

} // namespace

data::Result<int> QuotesStore::saveSuppliers(const QString& quoteId, const std::vector<SupplierLine>& loaded,
                                             const std::vector<SupplierLine>& lines) const
{
    if (!data::isDigitsOnly(quoteId))
        return data::failure(data::DbError::invalid(QStringLiteral("Not a quotation id: ") + quoteId));
    return data::inSecondConnection(m_escape, kSecondConnection, [&](const data::Connection& c) -> data::Result<int> {
        // What changed here, against what was loaded: another workstation's lines
        // stay, and a list that never loaded removes nothing.
        std::vector<bool> listed(lines.size(), false);
        // Pairs each loaded line with at most one unclaimed listed line: two identical loaded
        // lines against one listed keep one and delete one; listed lines left unpaired are the new
        // ones.
        for (const SupplierLine& old : loaded) {
            bool stillListed = false;
            for (size_t i = 0; i < lines.size() && !stillListed; ++i) {
                if (!listed[i] && sameSupplierRow(old, lines[i]))
                    listed[i] = stillListed = true;
            }
            if (stillListed)
                continue;
            // No row touched: another workstation removed or changed that line
            // meanwhile, and what it stored stays.
            if (auto removed = c.execute(deleteSupplierLineStatement(quoteId, old)); !removed)
                return removed;
        }
        int added = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (listed[i])
                continue;
            const SupplierLine& line = lines[i];
            // The key stored is whatever unusedKey gives for the line's trimmed id, which need not
            // be that id.
            auto id =
                unusedKey(c, QStringLiteral("qnrQuotationSuppliers"), QStringLiteral("SupplierId"), line.id.trimmed());
            if (!id)
                return data::failure(id.error());
            if (auto stored = c.append(QStringLiteral("qnrQuotationSuppliers"),
                                       {{QStringLiteral("SupplierId"), *id},
                                        {QStringLiteral("QuoteId"), quoteId.trimmed()},
                                        {QStringLiteral("LogId"), line.logId.trimmed()},
                                        {QStringLiteral("SupplierName"), line.name.trimmed()},
                                        {QStringLiteral("QuotationNumber"), line.reference.trimmed()}});
                !stored)
                return data::failure(stored.error());
            ++added;
        }
        // Counts inserted lines only; deletions are not included.
        return added;
    });
}

data::Result<int> QuotesStore::deleteSuppliers(const QString& quoteId) const
{
    const auto remove = deleteSuppliersStatement(quoteId);
    if (!remove)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a quotation id: ") + quoteId));
    // One DELETE on the second connection removes every supplier row of the quotation.
    return data::inSecondConnection(m_escape, kSecondConnection,
                                    [&](const data::Connection& c) { return c.execute(*remove); });
}

data::Result<int> QuotesStore::saveSupplierFiles(const QString& quoteId, const std::vector<SupplierLine>& lines) const
{
    // One clock reading serves the whole call, both for the id stamp and for the Date column.
    const QDateTime now = m_clock.now();
    const QString stamp = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    const auto existing = quotationFilesStatement(quoteId);
    if (!existing)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a quotation id: ") + quoteId));
    return data::inTransaction(m_escape, [&](const data::Connection& c) -> data::Result<int> {
        // A file already stored for the quotation is not stored twice.
        auto rows = c.select(*existing);
        if (!rows)
            return data::failure(rows.error());
        // Path, name and description, trimmed and joined by newlines, identify a file; each key is
        // added as its line is stored, so two identical lines in one call store one row.
        QSet<QString> stored;
        for (const data::Row row : *rows)
            stored.insert(row.text(QStringLiteral("FilePath")).trimmed() + QLatin1Char('\n') +
                          row.text(QStringLiteral("FileName")).trimmed() + QLatin1Char('\n') +
                          row.text(QStringLiteral("FileDescr")).trimmed());
        int added = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const SupplierLine& line = lines[i];
            // A line with an empty path is skipped even when it names a file.
            if (line.path.trimmed().isEmpty())
                continue; // a supplier line without a file
            const QString key = line.path.trimmed() + QLatin1Char('\n') + line.fileName.trimmed() + QLatin1Char('\n') +
                                line.description.trimmed();
            if (stored.contains(key))
                continue;
            stored.insert(key);
            if (auto ok = c.append(QStringLiteral("qnrFiles"),
                                   {{QStringLiteral("Id"), stamp + QString::number(i + 1)},
                                    {QStringLiteral("FileTypeID"), line.fileType.trimmed()},
                                    {QStringLiteral("FileType"), familyName(FileFamily::Quotation)},
                                    {QStringLiteral("Date"), data::wholeSeconds(now)},
                                    {QStringLiteral("QuoteId"), quoteId.trimmed()},
                                    {QStringLiteral("FileDescr"), line.description.trimmed()},
                                    {QStringLiteral("FileName"), line.fileName.trimmed()},
                                    {QStringLiteral("FilePath"), line.path.trimmed()}});
                !ok)
                return data::failure(ok.error());
            ++added;
        }
        // Skipped and already stored lines are not counted.
        return added;
    });
}

} // namespace qnr::quotations
