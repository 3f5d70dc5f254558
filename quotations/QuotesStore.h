#pragma once

#include <AttachedFiles.h>
#include <Counterparties.h>
#include <Listing.h>
#include <Services.h>

#include <ChangeSave.h>
#include <Connection.h>

#include <optional>
#include <QDate>
#include <QString>
#include <vector>

namespace qnr::quotations {

// The option a quotation is created with: "Supplier" (0) or "Client" (1).
enum class QuoteKind { Supplier = 0, Client = 1 };

// The single counter row (qnrQuotationNumbers, Id 1).
struct Counters {
    QString clientSymbol;
    qint64 clientNumber = 0;
    QString supplierSymbol;
    qint64 supplierNumber = 0;
    qint64 number(QuoteKind kind) const { return kind == QuoteKind::Client ? clientNumber : supplierNumber; }
};

// What the number boxes show: the symbol, the next number, the two-digit year.
struct NumberProposal {
    QString symbol;
    QString number;
    QString year;
};
NumberProposal proposeNumber(const Counters& counters, QuoteKind kind, const QDate& today);
// The number of a typed text: its leading digits; none gives 0.
qint64 leadingNumber(const QString& text);

// "SQT42/19": symbol, number, "/", year.
QString quotationReference(const NumberProposal& boxes);
// The reference of a supplier request: the view's "Q Num", the number of supplier
// lines with the new one, "/", the year in two digits ("42-3/19").
QString supplierReference(const QString& quoteNumber, int lines, const QDate& today);

struct NewQuotation {
    QString quoteId;
    QDate date;
    QuoteKind kind = QuoteKind::Supplier;
    QString number; // as typed in the number box
    QString counterparty;
    QString description;
    QString details;
};

struct SavedQuotation {
    QString quoteId;         // the id stored: the next free one when another took the window's
    QString number;          // the number stored
    bool renumbered = false; // another quotation took the proposed number meanwhile
    FilesSaved files;
};

// A quotation as the browser shows it opened.
struct QuotationView {
    QString quoteId;
    QString date;
    QString number; // "Q Num": number, "-", sequence
    QString requestFrom;
    QString description;
    QString details;
    QString comments;
    QString status;
    int statusId = 0;
    data::Snapshot stored; // details, comments and status as loaded: what an update is checked against
};

// One line of a quotation's supplier list, with the file attached to it.
struct SupplierLine {
    QString id;
    QString quoteId;
    QString logId;
    QString name;
    QString reference;
    QString fileType;
    QString description;
    QString fileName;
    QString path;
};

enum class QuoteFilter { Incomplete, All, Completed };

QString countersStatement();
QString quotationsStatement(QuoteFilter filter);
QString quotationsByStatusStatement(int status);
QString quotationsByCounterpartyStatement(const QString& entry);
std::optional<QString> quotationStatement(const QString& quoteId);
std::optional<QString> suppliersStatement(const QString& quoteId);
std::optional<QString> deleteSuppliersStatement(const QString& quoteId);
// Only the one row the line was loaded as, though other rows may share its id.
QString deleteSupplierLineStatement(const QString& quoteId, const SupplierLine& line);

std::vector<ReportColumn> quotationColumns();
namespace QuotationColumn {
enum { QuoteId, Date, Number, To, Description, Status };
}
ReportRow quotationRow(const data::Row& row);
std::vector<ReportColumn> supplierColumns();
ReportRow supplierRow(const SupplierLine& line);
SupplierLine supplierLineOf(const ReportRow& row);

// The quotations of the Escape database's own tables: the register's counter and
// save, the browser's lists, the quotation on view, its suppliers and their files.
// Of the outcome of QuotesStore::update: the status the quotation's row holds, and
// what another workstation stored in the fields both changed, for the user.
QString storedStatus(const data::Snapshot& stored);
QStringList clashLines(const data::ChangedElsewhere& elsewhere);

class QuotesStore {
public:
    QuotesStore(const data::Connection& escape, const Clock& clock)
        : m_escape(escape)
        , m_clock(clock)
    {
    }

    data::Result<Counters> counters() const;

    // The quotation row, its file rows and the counter, in one transaction. The
    // counter is read again inside it: when the number still is the one this window
    // proposed and another quotation took it meanwhile, the next free number is
    // used. A number typed by hand is stored as typed and becomes the counter.
    data::Result<SavedQuotation> saveQuotation(const NewQuotation& quotation, const QString& proposedNumber,
                                               const std::vector<FileLine>& storedFiles,
                                               const std::vector<FileLine>& files) const;

    data::Result<Listing> quotations(QuoteFilter filter) const;
    data::Result<Listing> quotationsByStatus(int status) const;
    data::Result<Listing> quotationsByCounterparty(const QString& entry) const;
    data::Result<std::optional<QuotationView>> quotation(const QString& quoteId) const;
    // Details, comments and the status (name and number): the fields changed from
    // `loaded` (the view's stored values), when another workstation has not changed
    // the same ones meanwhile; a row no longer there is said, not confirmed.
    data::Result<data::ChangeOutcome> update(const QString& quoteId, const data::Snapshot& loaded,
                                             const QString& details, const QString& comments,
                                             const QString& status) const;

    data::Result<std::vector<SupplierLine>> suppliers(const QString& quoteId) const;
    // Brings the stored supplier lines from what was loaded to what is listed, all
    // or nothing: lines removed here go (one row each), lines added here are added;
    // lines another workstation added meanwhile stay. Gives the lines added.
    data::Result<int> saveSuppliers(const QString& quoteId, const std::vector<SupplierLine>& loaded,
                                    const std::vector<SupplierLine>& lines) const;
    data::Result<int> deleteSuppliers(const QString& quoteId) const;
    // One file row per supplier line that carries a file and is not stored yet; the
    // number stored.
    data::Result<int> saveSupplierFiles(const QString& quoteId, const std::vector<SupplierLine>& lines) const;

private:
    data::Result<Listing> list(const QString& statement) const;

    const data::Connection& m_escape;
    const Clock& m_clock;
};

} // namespace qnr::quotations
