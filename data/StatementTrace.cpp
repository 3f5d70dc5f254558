/*
 * Appends a replayable script of statements to a trace file when tracing is on. target() holds the
 * on flag and the file name, set once from the environment or later by setStatementTraceFile.
 * traceStatement writes a comment header and then either the plain SQL or, when bound values are
 * given, an sp_executesql call. That call is built from numberedMarks, from
 * odbc::parameterDeclaration for each value and from literal.
 */
#include "StatementTrace.h"

#include "OdbcStatement.h"

#include <QDateTime>
#include <QFile>

namespace qnr::data {

namespace {

struct TraceTarget {
    bool on = false;
    QString file;
};

TraceTarget& target()
{
    // The static is built once, on first use, from the environment. An unset or empty variable
    // leaves tracing off until setStatementTraceFile is called.
    static TraceTarget t = [] {
        TraceTarget fromEnvironment;
        fromEnvironment.file = qEnvironmentVariable("QUINOR_SQL_TRACE");
        fromEnvironment.on = !fromEnvironment.file.isEmpty();
        return fromEnvironment;
    }();
    return t;
}

QString literal(const QVariant& value)
{
    // Null is tested before the type, so a null integer still prints NULL.
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
        // Seventeen significant digits let a double be read back to the same value.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return QLatin1Char('\'') + value.toDate().toString(QStringLiteral("yyyy-MM-ddT00:00:00.000")) +
               QLatin1Char('\'');
    case QMetaType::QDateTime:
        return QLatin1Char('\'') + value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
               QLatin1Char('\'');
    case QMetaType::QByteArray:
        return QStringLiteral("0x") + QString::fromLatin1(value.toByteArray().toHex());
    default: {
        QString text = value.toString();
        // Example: the text O'Brien becomes N'O''Brien'.
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QStringLiteral("N'") + text + QLatin1Char('\'');
    }
    }
}

// The "?" marks of a statement as the driver sends them: @P1, @P2, ...
QString numberedMarks(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    bool inText = false;
    int next = 1;
    for (QChar c : sql) {
        if (c == QLatin1Char('\''))
            inText = !inText;
        if (c == QLatin1Char('?') && !inText) {
            out += QStringLiteral("@P") + QString::number(next++);
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

bool statementTraceOn()
{
    return target().on;
}

void setStatementTraceFile(const QString& file)
{
    target().file = file;
    target().on = !file.isEmpty();
}

void traceStatement(const QString& connection, const QString& sql, const QList<QPair<QString, QVariant>>* values)
{
    if (!target().on)
        return;
    QString text = QStringLiteral("-- ") +
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(' ') +
                   connection + QLatin1Char('\n');
    if (values) {
        // As the driver sends it, so that SQL Server's tools replay it.
        QStringList declarations;
        QStringList assignments;
        // Numbering starts at 1, as numberedMarks does, so the nth value pairs with the nth mark.
        // The values must come in mark order.
        int n = 1;
        for (const auto& pair : *values) {
            const QString name = QStringLiteral("@P") + QString::number(n++);
            declarations << name + QLatin1Char(' ') + odbc::parameterDeclaration(pair.second);
            assignments << name + QStringLiteral(" = ") + literal(pair.second);
        }
        QString statement = numberedMarks(sql);
        // The statement ends up inside N'...', so its own quotes are doubled after the marks have
        // been numbered.
        statement.replace(QLatin1Char('\''), QLatin1String("''"));
        text += QStringLiteral("EXEC sp_executesql N'") + statement + QStringLiteral("', N'") +
                declarations.join(QStringLiteral(", ")) + QStringLiteral("', ") +
                assignments.join(QStringLiteral(", "));
    } else {
        text += sql;
    }
    text += QStringLiteral("\nGO\n");
    // The file is opened and closed for each statement, so every entry reaches the file as soon as
    // it is traced.
    QFile file(target().file);
    // Statements carry names and amounts: a new trace is for its owner's eyes only.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        file.write(text.toUtf8());
}

} // namespace qnr::data
