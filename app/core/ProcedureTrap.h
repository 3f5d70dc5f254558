#pragma once

#include "Messages.h"
#include "modLogError.h"

#include <Result.h>

#include <QString>

namespace qnr {

// How one window handles a failed procedure, in one place. A procedure that traps
// its errors runs under retry(): each failure shows the error box and writes a
// record to ErrorLog.txt, then the step is tried again, three attempts in all;
// after the third the procedure is left with its data as it was. A procedure that
// traps nothing hands its result to check(): a failure is said plainly in a
// message box and recorded in the log. Rows that were not there (an update or
// delete that touched nothing, a list changed on another workstation) are said
// once and never retried.
class ProcedureTrap {
public:
    static constexpr int kMaxAttempts = 3;

    ProcedureTrap(QString windowName, ErrorLog& log, Dialogs& dialogs)
        : m_window(std::move(windowName))
        , m_log(log)
        , m_dialogs(dialogs)
    {
    }

    const QString& windowName() const { return m_window; }
    Dialogs& dialogs() const { return m_dialogs; }

    template <typename F> auto retry(const QString& procedure, F&& step) -> decltype(step())
    {
        for (int attempt = 1;; ++attempt) {
            auto result = step();
            if (result || !again(procedure, result.error(), attempt))
                return result;
        }
    }
    // The same convention for a step that runs away from the window: the failure of
    // attempt `attempt` is said and recorded as retry() does; true when the step is
    // to be run once more.
    bool again(const QString& procedure, const data::DbError& error, int attempt);

    template <typename T> const data::Result<T>& check(const QString& procedure, const data::Result<T>& result)
    {
        if (!result)
            report(procedure, result.error());
        return result;
    }

    // A failure of a procedure that traps nothing, or a row that was not there.
    void report(const QString& procedure, const data::DbError& error);
    // A failure the window has already told the user of in its own words: only
    // the record in the log.
    void record(const QString& procedure, const data::DbError& error);

private:
    QString m_window;
    ErrorLog& m_log;
    Dialogs& m_dialogs;
};

} // namespace qnr
