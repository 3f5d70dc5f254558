#pragma once

#include <cstddef>
#include <cstdint>
#include <QString>
#include <QStringList>

// The fuzzer's bytes as texts: UTF-8, split into `parts` pieces at NUL bytes (the
// missing ones empty).
inline QStringList fuzzTexts(const uint8_t* data, size_t size, int parts)
{
    QStringList texts = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size))
                            .split(QChar(u'\0'));
    while (texts.size() < parts)
        texts << QString();
    if (texts.size() > parts)
        texts = texts.mid(0, parts);
    return texts;
}

// Stops the fuzzer with the input that broke a rule.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            __builtin_trap();                                                                                          \
    } while (0)
