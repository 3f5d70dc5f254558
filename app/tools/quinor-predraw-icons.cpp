// quinor-predraw-icons OUTPUT.cpp SIZE... -- ICON.svg...
// Draws the ribbon's SVG icons at the given pixel sizes while the program is built
// and writes them as a C++ table of premultiplied ARGB pixels. The main window then
// shows its first page without reading, parsing and drawing SVG on the way.
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    std::vector<int> sizes;
    int arg = 2;
    for (; arg < argc && QByteArray(argv[arg]) != "--"; ++arg)
        sizes.push_back(QByteArray(argv[arg]).toInt());
    if (argc < 2 || arg >= argc || sizes.empty()) {
        std::fprintf(stderr, "usage: quinor-predraw-icons OUTPUT.cpp SIZE... -- ICON.svg...\n");
        return 2;
    }
    QByteArray pictures;
    QByteArray table;
    int count = 0;
    for (++arg; arg < argc; ++arg) {
        const QString file = QString::fromLocal8Bit(argv[arg]);
        QSvgRenderer svg(file);
        if (!svg.isValid()) {
            std::fprintf(stderr, "quinor-predraw-icons: %s is not a drawing\n", argv[arg]);
            return 1;
        }
        // Square drawings only: a square pixel size then holds the whole picture,
        // as the program's SVG icon would draw it.
        if (svg.defaultSize().width() != svg.defaultSize().height())
            continue;
        for (const int size : sizes) {
            // As Qt's SVG icon draws a picture into its pixmap.
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(0x00000000);
            {
                QPainter painter(&image);
                svg.render(&painter);
            }
            pictures += "const quint32 picture" + QByteArray::number(count) + "[] = {";
            for (int y = 0; y < size; ++y) {
                const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
                pictures += '\n';
                for (int x = 0; x < size; ++x)
                    pictures += line[x] == 0 ? QByteArray("0,") : "0x" + QByteArray::number(line[x], 16) + ',';
            }
            pictures += "};\n";
            table += "    {\"" + QFileInfo(file).fileName().toUtf8() + "\", " + QByteArray::number(size) + ", picture" +
                     QByteArray::number(count) + "},\n";
            ++count;
        }
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "quinor-predraw-icons: %s: %s\n", argv[1], qPrintable(out.errorString()));
        return 1;
    }
    out.write("// Made by quinor-predraw-icons while building; not edited by hand.\n"
              "#include \"PredrawnIcons.h\"\n\n"
              "namespace qnr {\n\nnamespace {\n\n" +
              pictures + "\n} // namespace\n\nconst PredrawnIcon kPredrawnIcons[] = {\n" + table +
              "    {nullptr, 0, nullptr},\n};\n\n} // namespace qnr\n");
    if (!out.commit()) {
        std::fprintf(stderr, "quinor-predraw-icons: %s: %s\n", argv[1], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
