// The floor of the start-up time: the least that a program with one Qt window does.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QWidget window;
    window.setObjectName("Empty");
    window.show();
    return QApplication::exec();
}
