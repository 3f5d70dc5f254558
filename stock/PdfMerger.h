#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace qnr::stock {

// A listed file that cannot go into a merged PDF, and why.
struct PdfProblem {
    QString path;
    QString reason;
};

// A line of text stamped at the same place on every page.
struct PdfWatermark {
    QString text;
    QString fontFamily = QStringLiteral("Times New Roman");
    double points = 8;
};

// Merges a list of PDF files into one, optionally stamping a watermark on every
// page in the same write (libqpdf).
class PdfMerger {
public:
    PdfMerger();
    ~PdfMerger();

    static QString libraryVersion();

    void add(const QString& path);
    const QStringList& files() const { return m_files; }

    // Asked now and then during long work; true stops it.
    using StopAsked = std::function<bool()>;

    // Opens the listed files; the missing, unreadable, encrypted and non-PDF ones
    // are returned and left out of the merge. Progress: files opened, files listed.
    // Stopped, it opens nothing (even within a file being read).
    std::vector<PdfProblem> open(const std::function<void(int, int)>& progress = {}, StopAsked stop = {});

    // Writes the opened files in list order as one PDF to `output`, through a
    // temporary file beside it: a failure leaves no half-written output. Gives the
    // number of pages written or what went wrong. Progress in percent; stopped,
    // the output is left as it was and the reason is stoppedText().
    std::expected<int, QString> merge(const QString& output, const std::optional<PdfWatermark>& watermark = {},
                                      const std::function<void(int)>& progress = {}, StopAsked stop = {});

    static QString stoppedText();

private:
    struct Source;
    QStringList m_files;
    std::vector<std::unique_ptr<Source>> m_sources;
    // The files are read again while the merge is written: both ask this.
    StopAsked m_stop;
};

} // namespace qnr::stock
