// make-icons SVG NAME OUTDIR CONTEXT SIZE...: renders the icon SVG into
// OUTDIR/hicolor/<SIZE>x<SIZE>/CONTEXT/NAME.png for each size, the layout of
// the freedesktop icon theme (CONTEXT "apps" for a program's icon, "actions"
// for a button's). The build runs it, so the PNGs always follow the
// drawing and no rendered copy is kept in the repository.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: make-icons SVG NAME OUTDIR CONTEXT SIZE...\n");
    return 2;
  }
  // Rendering needs no screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "make-icons: %s is no valid SVG drawing\n", argv[1]);
    return 1;
  }
  const QString name = QString::fromLocal8Bit(argv[2]);
  const QString out = QString::fromLocal8Bit(argv[3]);
  const QString context = QString::fromLocal8Bit(argv[4]);
  for (int i = 5; i < argc; ++i) {
    char* end = nullptr;
    const long parsed = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || parsed < 8 || parsed > 1024) {
      std::fprintf(stderr, "make-icons: %s is no icon size\n", argv[i]);
      return 2;
    }
    const int size = static_cast<int>(parsed);
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/%3").arg(out).arg(size).arg(context);
    if (!QDir().mkpath(dir)) {
      std::fprintf(stderr, "make-icons: cannot create %s\n", qPrintable(dir));
      return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      svg.render(&painter);
    }
    const QString file = dir + "/" + name + ".png";
    if (!image.save(file, "PNG")) {
      std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
