/*
 * Reads and writes the qnrFiles rows that attach file paths to a quotation, a document, or a
 * document's account document. Free functions build the SQL text: they escape text owners and
 * refuse quotation ids that digitsOnly rejects. AttachedFiles picks among these functions by its
 * family. Loads run on the escape connection it was given. saveChanges, deleteOld, deleteLine and
 * saveAccountDocument run their statements through inSecondConnection under the name
 * qnr-file-delete. applyChanges pairs loaded lines with listed lines to decide which rows to
 * delete and which to append.
 */
#include "AttachedFiles.h"

#include "ClockKey.h"
#include "Messages.h"

#include <SqlLiteral.h>

namespace qnr {

namespace {

// The connection name passed to inSecondConnection by each write that opens its own connection.
const QString kSecondConnection = QStringLiteral("qnr-file-delete");

QString ownerColumn(FileFamily family)
{
    // Quotation rows are keyed by QuoteId; Moves and Account rows both use MoveId.
    return family == FileFamily::Quotation ? QStringLiteral("QuoteId") : QStringLiteral("MoveId");
}

FileLine trimmed(const FileLine& line)
{
    // fileType is trimmed too, though sameRow never compares it, so lines that differ only in type
    // still pair.
    return {line.id.trimmed(), line.fileType.trimmed(), line.description.trimmed(), line.fileName.trimmed(),
            line.path.trimmed()};
}

// Lines stand for the same row when their id, description, name and path agree.
bool sameRow(const FileLine& a, const FileLine& b)
{
    const FileLine x = trimmed(a);
    const FileLine y = trimmed(b);
    return x.id == y.id && x.description == y.description && x.fileName == y.fileName && x.path == y.path;
}

} // namespace

QString familyCode(FileFamily family)
{
    // The enum's value as text: Quotation "1", Moves "2", Account "3". This is the FileTypeID
    // stored and matched.
    return QString::number(int(family));
}

QString familyName(FileFamily family)
{
    switch (family) {
    case FileFamily::Quotation:
        return QStringLiteral("Quotation Documents");
    case FileFamily::Moves:
        return QStringLiteral("Moves Documents");
    case FileFamily::Account:
        return QStringLiteral("Account Documents");
    }
    // Reached only for a value outside the three enumerators, which gets an empty name.
    return {};
}

QString fileNameOf(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so a bare name is kept whole via mid(0).
    // "C:\a/b\c.pdf" gives "c.pdf".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString movesFilesStatement(const QString& mvId)
{
    // The MvId goes in escaped, inside quotes; only rows with type code 2 are selected.
    return QStringLiteral("SELECT * FROM qnrFiles WHERE MoveID ='") + data::escapedText(mvId) +
           QStringLiteral("' AND fileTypeID='2'");
}

std::optional<QString> quotationFilesStatement(const QString& quoteId)
{
    // The quotation id is written unquoted as a number. When digitsOnly gives no value there is no
    // statement, and load and deleteOld report it as not a quotation id.
    const auto id = data::digitsOnly(quoteId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("SELECT * FROM qnrFiles WHERE QuoteId =") + *id;
}

QString accountDocumentStatement(const QString& mvId)
{
    return QStringLiteral("SELECT * FROM qnrfiles WHERE MoveId ='") + data::escapedText(mvId) +
           QStringLiteral("' AND FileTypeID = '3'");
}

QString deleteOldMovesFilesStatement(const QString& mvId)
{
    return QStringLiteral("DELETE FROM qnrFiles WHERE MoveId ='") + data::escapedText(mvId) +
           QStringLiteral("' AND FileTypeID ='2'");
}

std::optional<QString> deleteOldQuotationFilesStatement(const QString& quoteId)
{
    const auto id = data::digitsOnly(quoteId);
    if (!id)
        return std::nullopt;
    return QStringLiteral("DELETE FROM qnrFiles WHERE QuoteId =") + *id;
}

QString deleteAccountDocumentStatement(const QString& mvId)
{
    return QStringLiteral("DELETE FROM qnrFiles WHERE moveId = '") + data::escapedText(mvId) +
           QStringLiteral("' AND FileTypeID='3'");
}

QString deleteFileLineStatement(FileFamily family, const QString& owner, const FileLine& line)
{
    auto equals = [](const char* column, const QString& value) {
        return data::blankOrEquals(QLatin1String(column), value.trimmed());
    };
    // The row is matched on Id, owner and family code, and on description, name and path through
    // blankOrEquals with trimmed values. TOP (1) deletes a single row even when several rows are
    // identical.
    return QStringLiteral("DELETE TOP (1) FROM qnrFiles WHERE Id = ") + data::quotedUnicode(line.id.trimmed()) +
           QStringLiteral(" AND ") + ownerColumn(family) + QStringLiteral(" = ") + data::quoted(owner) +
           QStringLiteral(" AND FileTypeID = '") + familyCode(family) + QStringLiteral("' AND ") +
           equals("FileDescr", line.description) + QStringLiteral(" AND ") + equals("FileName", line.fileName) +
           QStringLiteral(" AND ") + equals("FilePath", line.path);
}

data::Result<std::vector<FileLine>> AttachedFiles::load(const QString& owner) const
{
    std::optional<QString> statement;
    // Only the quotation statement can be refused; Moves and Account owners may be any text.
    if (m_family == FileFamily::Quotation)
        statement = quotationFilesStatement(owner);
    else if (m_family == FileFamily::Moves)
        statement = movesFilesStatement(owner);
    else
        statement = accountDocumentStatement(owner);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a quotation id: ") + owner));
    auto rows = m_escape.select(*statement);
    if (!rows)
        return data::failure(rows.error());
    // Columns are found by name once, so the rows of SELECT * are read whatever the column order.
    const int id = rows->columnIndex(QStringLiteral("Id"));
    const int type = rows->columnIndex(QStringLiteral("FileTypeID"));
    const int descr = rows->columnIndex(QStringLiteral("FileDescr"));
    const int name = rows->columnIndex(QStringLiteral("FileName"));
    const int path = rows->columnIndex(QStringLiteral("FilePath"));
    std::vector<FileLine> lines;
    lines.reserve(size_t(rows->size()));
    for (const data::Row row : *rows)
        lines.push_back({row.text(id), row.text(type), row.text(descr), row.text(name), row.text(path)});
    return lines;
}

FileLine AttachedFiles::newLine(const QString& path, const QString& description, const QString& id) const
{
    // Moves lines get "2_" plus an 18-digit clock key. The other families keep the id given, which
    // may be empty until applyChanges fills it.
    const QString lineId = m_family == FileFamily::Moves ? QStringLiteral("2_") + clockKey(m_clock) : id;
    return {lineId, familyCode(m_family), description, fileNameOf(path), path};
}

data::ColumnValues AttachedFiles::rowValues(const QString& owner, const FileLine& line, FileFamily family) const
{
    // Date is stamped as now to whole seconds. The type code and name follow the family argument,
    // not m_family, so saveAccountDocument can write Account rows from any instance.
    return {{QStringLiteral("Id"), line.id.trimmed()},
            {QStringLiteral("FileTypeID"), familyCode(family)},
            {QStringLiteral("FileType"), familyName(family)},
            {QStringLiteral("Date"), data::wholeSeconds(m_clock.now())},
            {ownerColumn(family), owner},
            {QStringLiteral("FileDescr"), line.description.trimmed()},
            {QStringLiteral("FileName"), line.fileName.trimmed()},
            {QStringLiteral("FilePath"), line.path.trimmed()}};
}

data::Result<FilesSaved> AttachedFiles::applyChanges(const data::Connection& connection, const QString& owner,
                                                     const std::vector<FileLine>& loaded,
                                                     const std::vector<FileLine>& lines) const
{
    // listed[i] marks listed lines already paired with a loaded row. Two identical loaded rows
    // therefore pair with two listed lines, never with one line twice.
    std::vector<bool> listed(lines.size(), false);
    FilesSaved saved;
    // Example: loaded A,B and listed B,C. A finds no partner and is deleted; B pairs with
    // listed[0]; the second loop appends C. The result is removed 1, added 1.
    for (const FileLine& old : loaded) {
        bool stillListed = false;
        for (size_t i = 0; i < lines.size() && !stillListed; ++i) {
            if (!listed[i] && sameRow(old, lines[i])) {
                listed[i] = true;
                stillListed = true;
            }
        }
        if (stillListed)
            continue;
        // Removed from the list: its row goes (one row, though others share the id).
        auto removed = connection.execute(deleteFileLineStatement(m_family, owner, old));
        if (!removed)
            return data::failure(removed.error());
        // Adds whatever count execute reports; unlike deleteLine, a count of 0 is not treated as a
        // failure here.
        saved.removed += *removed;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (listed[i])
            continue;
        FileLine line = lines[i];
        // A line with no id gets the current time as yyyyMMddHHmmss, 14 digits, not the 18-digit
        // clock key.
        if (line.id.trimmed().isEmpty())
            line.id = m_clock.now().toString(QStringLiteral("yyyyMMddHHmmss"));
        // Stops at the first failing append. Deletes and appends already done remain on the
        // connection for the surrounding transaction to settle.
        if (auto added = connection.append(QStringLiteral("qnrFiles"), rowValues(owner, line, m_family)); !added)
            return data::failure(added.error());
        ++saved.added;
    }
    return saved;
}

data::Result<FilesSaved> AttachedFiles::saveChanges(const QString& owner, const std::vector<FileLine>& loaded,
                                                    const std::vector<FileLine>& lines) const
{
    // applyChanges runs on the connection that inSecondConnection provides, not on m_escape.
    return data::inSecondConnection(m_escape, kSecondConnection, [&](const data::Connection& connection) {
        return applyChanges(connection, owner, loaded, lines);
    });
}

data::Result<int> AttachedFiles::deleteOldOn(const data::Connection& connection, const QString& owner) const
{
    std::optional<QString> statement;
    // Same choice as load, so a quotation id that digitsOnly rejects is refused before any
    // statement runs.
    if (m_family == FileFamily::Quotation)
        statement = deleteOldQuotationFilesStatement(owner);
    else if (m_family == FileFamily::Moves)
        statement = deleteOldMovesFilesStatement(owner);
    else
        statement = deleteAccountDocumentStatement(owner);
    if (!statement)
        return data::failure(data::DbError::invalid(QStringLiteral("Not a quotation id: ") + owner));
    // Returns the count that execute reports; an owner with no rows is still a success.
    return connection.execute(*statement);
}

data::Result<int> AttachedFiles::deleteOld(const QString& owner) const
{
    return data::inSecondConnection(m_escape, kSecondConnection,
                                    [&](const data::Connection& connection) { return deleteOldOn(connection, owner); });
}

data::Result<int> AttachedFiles::deleteLine(const QString& owner, const FileLine& line) const
{
    return data::inSecondConnection(m_escape, kSecondConnection, [&](const data::Connection& connection) {
        // requireRows turns a delete that touched no row into the fileRowGone message, whereas
        // applyChanges accepts zero.
        return data::requireRows(connection.execute(deleteFileLineStatement(m_family, owner, line)),
                                 msg::fileRowGone().text);
    });
}

data::Result<std::optional<FileLine>> AttachedFiles::loadAccountDocument(const QString& mvId) const
{
    // A temporary Account-family instance on the same connection and clock, so this works whatever
    // m_family is.
    AttachedFiles account(m_escape, m_clock, FileFamily::Account);
    auto lines = account.load(mvId);
    if (!lines)
        return data::failure(lines.error());
    if (lines->empty())
        return std::optional<FileLine>();
    // Several account rows can exist; the last one in the order the unordered SELECT returned them
    // is taken.
    return std::optional<FileLine>(lines->back());
}

data::Result<> AttachedFiles::saveAccountDocument(const QString& mvId, const FileLine& document) const
{
    FileLine row = document;
    // The id given is replaced by "3_" and a fresh clock key.
    row.id = QStringLiteral("3_") + clockKey(m_clock);
    return data::inSecondConnection(
        m_escape, kSecondConnection, [&](const data::Connection& connection) -> data::Result<> {
            // The old rows are deleted before the new one is appended; a failed delete returns
            // before anything is appended.
            if (auto removed = connection.execute(deleteAccountDocumentStatement(mvId)); !removed)
                return data::failure(removed.error());
            return connection.append(QStringLiteral("qnrFiles"), rowValues(mvId, row, FileFamily::Account));
        });
}

} // namespace qnr
