#include "PdfMerger.h"

#include <qpdf/FileInputSource.hh>
#include <qpdf/InputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <SafeSave.h>

#include <QPdfWriter>

namespace qnr::stock {

struct PdfMerger::Source {
    QString path;
    QPDF pdf;
};

namespace {

// Thrown out of libqpdf's reading and writing when the user stops the work.
struct Stopped : std::exception {
    const char* what() const noexcept override { return "stopped"; }
};

// A file read through libqpdf that stops between two reads once asked to: a
// damaged file of gigabytes is not read to its end after the user gave up.
class StoppableFile : public InputSource {
public:
    StoppableFile(const QString& path, const PdfMerger::StopAsked* stop)
        : m_stop(stop)
    {
        m_file.setFilename(QFile::encodeName(path).constData());
    }
    qpdf_offset_t findAndSkipNextEOL() override
    {
        checkStop();
        return m_file.findAndSkipNextEOL();
    }
    std::string const& getName() const override { return m_file.getName(); }
    qpdf_offset_t tell() override { return m_file.tell(); }
    void seek(qpdf_offset_t offset, int whence) override { m_file.seek(offset, whence); }
    void rewind() override { m_file.rewind(); }
    size_t read(char* buffer, size_t length) override
    {
        checkStop();
        const size_t n = m_file.read(buffer, length);
        last_offset = m_file.getLastOffset();
        return n;
    }
    void unreadCh(char ch) override { m_file.unreadCh(ch); }

private:
    void checkStop()
    {
        // Asking costs an atomic read; a read of a few bytes happens very often.
        if (++m_reads % 64 == 0 && *m_stop && (*m_stop)())
            throw Stopped();
    }
    FileInputSource m_file;
    const PdfMerger::StopAsked* m_stop;
    unsigned m_reads = 0;
};

// A PDF starts with "%PDF-" within its first 1024 bytes. Anything else is not
// given to libqpdf, which would read all of it (gigabytes, for a disk image
// named .pdf) looking for pieces of a PDF.
bool hasPdfHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // libqpdf says why it cannot be read
    return file.read(1024).contains("%PDF-");
}

QString reasonOf(const QPDFExc& e)
{
    if (e.getErrorCode() == qpdf_e_password)
        return QStringLiteral("encrypted");
    return QStringLiteral("not a readable PDF (") + QString::fromStdString(e.getMessageDetail()) + QLatin1Char(')');
}

// The watermark as a one-page PDF just large enough for its text.
QByteArray stampPdf(const PdfWatermark& w)
{
    QFont font(w.fontFamily);
    font.setPointSizeF(w.points);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    const QFontMetricsF metrics(font, &writer);
    const QSizeF size(metrics.horizontalAdvance(w.text) + 4, metrics.height() + 2);
    writer.setPageSize(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.setFont(font);
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QPointF(2, 1 + metrics.ascent()), w.text);
    painter.end();
    return bytes;
}

} // namespace

PdfMerger::PdfMerger() = default;
PdfMerger::~PdfMerger() = default;

QString PdfMerger::libraryVersion()
{
    return QStringLiteral("qpdf ") + QString::fromStdString(QPDF::QPDFVersion());
}

void PdfMerger::add(const QString& path)
{
    m_files << path;
}

QString PdfMerger::stoppedText()
{
    return QStringLiteral("Stopped before it was done.");
}

std::vector<PdfProblem> PdfMerger::open(const std::function<void(int, int)>& progress, StopAsked stop)
{
    m_sources.clear();
    m_stop = std::move(stop);
    // The question may refer to what lives only as long as this call.
    const std::unique_ptr<StopAsked, void (*)(StopAsked*)> forget(&m_stop, [](StopAsked* s) { *s = {}; });
    std::vector<PdfProblem> problems;
    for (int i = 0; i < m_files.size(); ++i) {
        if (m_stop && m_stop()) {
            m_sources.clear();
            return problems;
        }
        const QString& path = m_files[i];
        if (progress)
            progress(i, int(m_files.size()));
        if (!QFileInfo(path).isFile()) {
            problems.push_back({path, QStringLiteral("not there")});
            continue;
        }
        if (!hasPdfHeader(path)) {
            problems.push_back({path, QStringLiteral("not a readable PDF (it does not start as a PDF does)")});
            continue;
        }
        auto source = std::make_unique<Source>();
        source->path = path;
        try {
            source->pdf.setSuppressWarnings(true);
            source->pdf.processInputSource(std::make_shared<StoppableFile>(path, &m_stop));
            if (source->pdf.isEncrypted()) {
                problems.push_back({path, QStringLiteral("encrypted")});
                continue;
            }
            // A file whose pages cannot be listed is no use in the pack.
            if (QPDFPageDocumentHelper(source->pdf).getAllPages().empty()) {
                problems.push_back({path, QStringLiteral("has no pages")});
                continue;
            }
        } catch (const Stopped&) {
            m_sources.clear();
            return problems;
        } catch (const QPDFExc& e) {
            problems.push_back({path, reasonOf(e)});
            continue;
        } catch (const std::exception& e) {
            problems.push_back({path, QStringLiteral("not a readable PDF (") + QString::fromUtf8(e.what()) + ')'});
            continue;
        }
        m_sources.push_back(std::move(source));
    }
    if (progress)
        progress(int(m_files.size()), int(m_files.size()));
    return problems;
}

std::expected<int, QString> PdfMerger::merge(const QString& output, const std::optional<PdfWatermark>& watermark,
                                             const std::function<void(int)>& progress, StopAsked stop)
{
    m_stop = std::move(stop);
    const std::unique_ptr<StopAsked, void (*)(StopAsked*)> forget(&m_stop, [](StopAsked* s) { *s = {}; });
    if (m_sources.empty())
        return std::unexpected(QStringLiteral("There is no readable PDF file to merge."));
    SafeSave save(output);
    const QString temporary = save.partPath();
    int pageCount = 0;
    try {
        QPDF out;
        out.emptyPDF();
        QPDFPageDocumentHelper pages(out);
        for (const auto& source : m_sources)
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(source->pdf).getAllPages())
                pages.addPage(page, false);

        // The stamp's bytes are read again when the pack is written: both live until then.
        QPDF stamp;
        QByteArray bytes;
        if (watermark) {
            bytes = stampPdf(*watermark);
            stamp.processMemoryFile("watermark", bytes.constData(), size_t(bytes.size()));
            QPDFPageObjectHelper stampPage = QPDFPageDocumentHelper(stamp).getAllPages().front();
            QPDFObjectHandle form = out.copyForeignObject(stampPage.getFormXObjectForPage());
            const QPDFObjectHandle::Rectangle box = stampPage.getMediaBox().getArrayAsRectangle();
            const double width = box.urx - box.llx;
            const double height = box.ury - box.lly;
            // The page's own drawing is closed in q/Q so its state cannot move the stamp.
            QPDFObjectHandle save = QPDFObjectHandle::newStream(&out, "q\n");
            for (QPDFPageObjectHelper& page : pages.getAllPages()) {
                const QPDFObjectHandle::Rectangle trim = page.getTrimBox().getArrayAsRectangle();
                const double left = trim.llx + std::max(0.0, (trim.urx - trim.llx - width) / 2);
                const QPDFObjectHandle::Rectangle place(left, trim.lly + 10, left + width, trim.lly + 10 + height);
                QPDFObjectHandle resources = page.getAttribute("/Resources", true);
                if (!resources.isDictionary()) {
                    resources = QPDFObjectHandle::newDictionary();
                    page.getObjectHandle().replaceKey("/Resources", resources);
                }
                int suffix = 1;
                const std::string name = resources.getUniqueResourceName("/QnrWm", suffix);
                const std::string drawing = page.placeFormXObject(form, name, place, true, true, false);
                if (drawing.empty())
                    continue;
                if (!resources.getKey("/XObject").isDictionary())
                    resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
                resources.getKey("/XObject").replaceKey(name, form);
                page.addPageContents(save, true);
                page.addPageContents(QPDFObjectHandle::newStream(&out, "\nQ\n" + drawing), false);
            }
        }
        pageCount = int(pages.getAllPages().size());

        // The writer keeps the name it is given until it writes: the bytes must live as long.
        const QByteArray temporaryName = QFile::encodeName(temporary);
        QPDFWriter writer(out, temporaryName.constData());
        // The certificates' streams go through as they are: no decoding and recoding.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(true);
        if (progress || m_stop)
            writer.registerProgressReporter(
                std::make_shared<QPDFWriter::FunctionProgressReporter>([this, &progress](int percent) {
                    if (m_stop && m_stop())
                        throw Stopped();
                    if (progress)
                        progress(percent);
                }));
        writer.write();
    } catch (const Stopped&) {
        return std::unexpected(stoppedText());
    } catch (const std::exception& e) {
        return std::unexpected(QString::fromUtf8(e.what()));
    }
    // Replaces an earlier file in one step: there is always a whole file, the old or the new.
    if (!save.commit())
        return std::unexpected(QStringLiteral("The file ") + output + QStringLiteral(" could not be written: ") +
                               save.errorString());
    return pageCount;
}

} // namespace qnr::stock
