#pragma once

#include <Connection.h>

#include <functional>
#include <optional>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace qnr::stock {

// A goods-in note as the certificates window holds it after a lookup.
struct NoteHeader {
    QString id;
    QDate date;
    QString gin;
    QString client;
};

// One received item line of a note (dbo.SearchCert).
struct NoteItem {
    QString nr, partNumber, description, quantity, lot, certificate, batch, salesOrder;
};

QString notesStatement();
QString noteStatement(const QString& ginText);
std::optional<QString> noteItemsStatement(const QString& ginId);
// "GIN" + number + "/" + two-digit year + " - VUZA".
QString noteTextFor(const QString& number, const QString& year);

// The folder name a note's files go to, made from its text: GIN123/21 - VUZA gives
// GIN123-21; a text without " - " gives an empty name.
QString ginFolderName(const QString& ginText);
// "W:\Warehouse GIN Clients\<year>\<name>\" (a Windows path, for the drive mapper).
QString ginFolderPath(const NoteHeader& note);
// "W:\Parts Cerificates\Current\<number>.pdf".
QString certificatePath(const QString& certificateNumber);

// The contents page: one line per item, in blocks of 45 lines a page.
inline constexpr int kContentsLinesPerPage = 45;
QString contentsLine(int k, const NoteItem& item);
QStringList contentsBlocks(const std::vector<NoteItem>& items);
QString contentsPageLabel(int page, int pages);
QString watermarkText(const QString& ginText, const QString& dateText);

// What the certificates window reads from the warehouse database.
class CertificatesStore {
public:
    explicit CertificatesStore(const data::Connection& lomag)
        : m_lomag(lomag)
    {
    }
    bool connected() const { return m_lomag.isOpen(); }
    // The note texts, trailing blanks removed, in the order the view gives them.
    data::Result<QStringList> noteTexts() const;
    // The last note with that text; none when there is no such note.
    data::Result<std::optional<NoteHeader>> note(const QString& ginText) const;
    data::Result<std::vector<NoteItem>> items(const QString& ginId) const;

private:
    const data::Connection& m_lomag;
};

} // namespace qnr::stock
