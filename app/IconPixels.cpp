// Built and run at build time: the window icon's PNG files as C++ arrays, premultiplied as a
// pixmap holds them, so that the program decodes no picture to start. Each picture is runs
// of one colour, and the colours are one table for all of them.
//   icon-pixels OUT.cpp FILE.png...

#include <QFile>
#include <QHash>
#include <QImage>
#include <QTextStream>
#include <cstdio>
#include <limits>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon-pixels OUT.cpp FILE.png...\n");
        return 2;
    }
    QFile Out(argv[1]);
    if (!Out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream S(&Out);
    S << "// Made by icon-pixels from the window icon's PNG files.\n#include \"app/Icon.h\"\n\nnamespace {\n";
    constexpr quint32 Longest = std::numeric_limits<quint16>::max();
    QList<quint32> Colours;
    QHash<quint32, int> IndexOf;
    QStringList Pictures;
    for (int I = 2; I < argc; ++I) {
        const QImage Image = QImage(argv[I]).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (Image.isNull()) {
            std::fprintf(stderr, "icon-pixels: cannot read %s\n", argv[I]);
            return 1;
        }
        QList<quint32> Runs;
        for (int Y = 0; Y < Image.height(); ++Y) {
            const auto* Row = reinterpret_cast<const quint32*>(Image.constScanLine(Y));
            for (int X = 0; X < Image.width(); ++X) {
                if (!IndexOf.contains(Row[X])) {
                    IndexOf.insert(Row[X], int(Colours.size()));
                    Colours << Row[X];
                }
                const quint32 Colour = quint32(IndexOf.value(Row[X]));
                if (!Runs.isEmpty() && Runs.back() == Colour && Runs[Runs.size() - 2] < Longest)
                    ++Runs[Runs.size() - 2];
                else
                    Runs << 1 << Colour;
            }
        }
        if (Colours.size() > qsizetype(Longest)) {
            std::fprintf(stderr, "icon-pixels: more colours than a run can name\n");
            return 1;
        }
        S << "const std::uint16_t Picture" << I << "[] = {";
        for (qsizetype R = 0; R < Runs.size(); ++R) S << (R % 16 ? " " : "\n    ") << Runs[R] << ",";
        S << "\n};\n";
        Pictures << QString("{%1, %2, Picture%3, std::size(Picture%3)}").arg(Image.width()).arg(Image.height()).arg(I);
    }
    S << "}  // namespace\n\nconst std::uint32_t IconColours[] = {";
    for (qsizetype C = 0; C < Colours.size(); ++C) S << (C % 8 ? " " : "\n    ") << "0x" << Qt::hex << Colours[C] << "u,";
    S << Qt::dec << "\n};\nconst std::vector<TPackedPicture> PackedIcon = {" << Pictures.join(", ") << "};\n";
    return 0;
}
