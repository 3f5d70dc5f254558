/*
 * Applies one window's error convention: report shows one box chosen by whether the error is
 * retryable and logs it, and again decides whether retry() runs the step once more.
 */
#include "ProcedureTrap.h"

namespace qnr {

void ProcedureTrap::report(const QString& procedure, const data::DbError& error)
{
    if (error.retryable())
        m_dialogs.show(msg::databaseFailure(error.description));
    else
        m_dialogs.show(msg::nothingChanged(error.description));
    // The user has been told; the record is for whoever looks into it later.
    m_log.LogError(false, error.number, error.description, m_window, procedure);
}

bool ProcedureTrap::again(const QString& procedure, const data::DbError& error, int attempt)
{
    if (!error.retryable()) {
        report(procedure, error);
        return false;
    }
    // Attempts 1 and 2 return true; the third returns false, and retry() hands that failure back.
    m_log.LogError(true, error.number, error.description, m_window, procedure);
    return attempt < kMaxAttempts;
}

void ProcedureTrap::record(const QString& procedure, const data::DbError& error)
{
    m_log.LogError(false, error.number, error.description, m_window, procedure);
}

} // namespace qnr
