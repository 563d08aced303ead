// kiv-bare-start: the baseline of the sample title's start-up, a bare Qt
// program showing the same start picture in a window of the same size and
// ending as soon as it has been painted.
//   kiv-bare-start PICTURE
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

class QuitOnFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* widget, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            widget->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QLabel picture;
    picture.setFixedSize(900, 640);
    picture.setScaledContents(true);
    picture.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    QuitOnFirstPaint quit;
    picture.installEventFilter(&quit);
    picture.show();
    return app.exec();
}
