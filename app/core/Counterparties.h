#pragma once

#include <Connection.h>

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace qnr {

// One counterparty of the Escape package (a Logs row).
struct Counterparty {
    QString id;
    QString name;
    QString vat;
    QString telephone;
};

enum class CounterpartyKind { Client = 1, Supplier = 2 };

QString counterpartiesOfKindStatement(CounterpartyKind kind);
QString activeCounterpartiesStatement(CounterpartyKind kind);
QString allCounterpartiesStatement();
std::optional<QString> counterpartyStatement(const QString& logId);

// "name (id)" lines for a combo, in the order given.
QStringList counterpartyEntries(const std::vector<Counterparty>& list);

// The counterparty lists nearly every window offers, read from Logs.
class Counterparties {
public:
    explicit Counterparties(const data::Connection& escape)
        : m_escape(escape)
    {
    }

    // Clients or suppliers by name: the lists of the quotation windows.
    data::Result<std::vector<Counterparty>> ofKind(CounterpartyKind kind) const;
    // The same, active ones only.
    data::Result<std::vector<Counterparty>> activeOfKind(CounterpartyKind kind) const;
    // Every counterparty by name.
    data::Result<std::vector<Counterparty>> all() const;
    // No value when the id is not digits only or no row has it.
    data::Result<std::optional<Counterparty>> byId(const QString& logId) const;

private:
    data::Result<std::vector<Counterparty>> read(const QString& statement) const;

    const data::Connection& m_escape;
};

} // namespace qnr
