#pragma once

#include "Services.h"

#include <optional>
#include <QList>
#include <QString>

namespace qnr {

// The text a counterparty combo shows for one Logs row: "name (id)", or with the
// wider separator "name - (id)" (document kinds).
QString counterpartyEntry(const QString& name, const QString& id);
QString counterpartyEntryWithDash(const QString& name, const QString& id);

struct CounterpartyParse {
    QString id;   // between the first "(" and the first ")" after it
    QString name; // before the first "("
    // Empty on success, else the messages the combo shows, in order: a text with
    // neither bracket gets both.
    QList<Message> errors;
    bool ok() const { return errors.isEmpty(); }
};

CounterpartyParse parseCounterpartyEntry(const QString& text);

// What a combo does when it loses the focus: parses its text, shows the messages of
// a failed parse (`times` times each, in order) and gives no value then.
std::optional<CounterpartyParse> readCounterpartyEntry(const QString& text, Dialogs& dialogs, int times = 1);

} // namespace qnr
