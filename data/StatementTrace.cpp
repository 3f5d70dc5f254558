#include "StatementTrace.h"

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
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return value.toString();
    default: {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        // One line per comment: line breaks of a value are shown, not written.
        text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        return QStringLiteral("N'") + text + QLatin1Char('\'');
    }
    }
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
    QString text = QStringLiteral("-- ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                   QLatin1Char(' ') + connection + QLatin1Char('\n');
    if (values) {
        QStringList parts;
        for (const auto& [column, value] : *values)
            parts << column + QLatin1Char('=') + literal(value);
        text += QStringLiteral("-- values: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('\n');
    }
    text += sql + QStringLiteral("\nGO\n");
    QFile file(target().file);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toUtf8());
}

} // namespace qnr::data
