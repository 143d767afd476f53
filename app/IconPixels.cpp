// Built and run at build time: the window icon's PNG files as C++ arrays of their pixels,
// premultiplied as a pixmap holds them, so that the program decodes no picture to start.
//   icon-pixels OUT.cpp FILE.png...

#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon-pixels OUT.cpp FILE.png...\n");
        return 2;
    }
    QFile Out(argv[1]);
    if (!Out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream S(&Out);
    S << "// Made by icon-pixels from the window icon's PNG files.\n#include \"app/Icon.h\"\n\nnamespace {\n";
    QStringList Pictures;
    for (int I = 2; I < argc; ++I) {
        const QImage Image = QImage(argv[I]).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (Image.isNull()) {
            std::fprintf(stderr, "icon-pixels: cannot read %s\n", argv[I]);
            return 1;
        }
        S << "const std::uint32_t Picture" << I << "[] = {";
        for (int Y = 0; Y < Image.height(); ++Y) {
            const auto* Row = reinterpret_cast<const quint32*>(Image.constScanLine(Y));
            for (int X = 0; X < Image.width(); ++X) S << (X % 8 ? " " : "\n    ") << "0x" << Qt::hex << Row[X] << "u,";
        }
        S << Qt::dec << "\n};\n";
        Pictures << QString("{%1, %2, Picture%3}").arg(Image.width()).arg(Image.height()).arg(I);
    }
    S << "}  // namespace\n\nconst std::vector<ludrix::TIconPicture> WindowIcon = {" << Pictures.join(", ") << "};\n";
    return 0;
}
