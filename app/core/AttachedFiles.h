#pragma once

#include "Services.h"

#include <Connection.h>

#include <optional>
#include <QString>
#include <vector>

namespace qnr {

// The three families of attached files, told apart by their code in qnrFiles.
enum class FileFamily { Quotation = 1, Moves = 2, Account = 3 };
QString familyCode(FileFamily family);
QString familyName(FileFamily family);

// One line of a file list: what a qnrFiles row shows. Only the path is stored;
// the file itself is never copied or read.
struct FileLine {
    QString id;
    QString fileType;
    QString description;
    QString fileName;
    QString path;
    bool operator==(const FileLine&) const = default;
};

// The file name of a path written with either kind of separator.
QString fileNameOf(const QString& path);

QString movesFilesStatement(const QString& mvId);
std::optional<QString> quotationFilesStatement(const QString& quoteId);
QString accountDocumentStatement(const QString& mvId);
QString deleteOldMovesFilesStatement(const QString& mvId);
std::optional<QString> deleteOldQuotationFilesStatement(const QString& quoteId);
QString deleteAccountDocumentStatement(const QString& mvId);
// Only the one row the line shows, though other rows may share its Id.
QString deleteFileLineStatement(FileFamily family, const QString& owner, const FileLine& line);

struct FilesSaved {
    int removed = 0;
    int added = 0;
};

// The stored files of one family (qnrFiles): quotations by QuoteId, documents and
// their account document by MoveId. Deletes, and the saves they belong to, run on
// a short-lived second connection in one transaction.
class AttachedFiles {
public:
    AttachedFiles(const data::Connection& escape, const Clock& clock, FileFamily family)
        : m_escape(escape)
        , m_clock(clock)
        , m_family(family)
    {
    }

    FileFamily family() const { return m_family; }

    data::Result<std::vector<FileLine>> load(const QString& owner) const;
    // A new line for the list: documents' lines get "2_" and the clock key, the
    // others the id given (the quotation id, or none until saved).
    FileLine newLine(const QString& path, const QString& description, const QString& id = QString()) const;

    // Brings the stored rows from what was loaded to what is listed: the rows of
    // loaded lines no longer listed are removed, listed lines not loaded are
    // added. Rows another workstation added meanwhile stay.
    data::Result<FilesSaved> saveChanges(const QString& owner, const std::vector<FileLine>& loaded,
                                         const std::vector<FileLine>& lines) const;
    // The same inside a transaction the caller runs on `connection`.
    data::Result<FilesSaved> applyChanges(const data::Connection& connection, const QString& owner,
                                          const std::vector<FileLine>& loaded,
                                          const std::vector<FileLine>& lines) const;
    // Every stored row of the owner; the number removed.
    data::Result<int> deleteOld(const QString& owner) const;
    // The row of one line; a row already gone is reported as such.
    data::Result<int> deleteLine(const QString& owner, const FileLine& line) const;

    // The account document (family 3): the last row found, if any.
    data::Result<std::optional<FileLine>> loadAccountDocument(const QString& mvId) const;
    // Replaces the document's account document, all or nothing.
    data::Result<> saveAccountDocument(const QString& mvId, const FileLine& document) const;

private:
    data::ColumnValues rowValues(const QString& owner, const FileLine& line, FileFamily family) const;
    data::Result<int> deleteOldOn(const data::Connection& connection, const QString& owner) const;

    const data::Connection& m_escape;
    const Clock& m_clock;
    FileFamily m_family;
};

} // namespace qnr
