#pragma once

#include "platform/paths.h"
#include "support/files.h"
#include "support/test.h"

#include <QPainter>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

/// Gives this process, and a companion that it starts, SANE's simulated scanners and a phone port of their own.
struct ScannerBench {
    ScannerBench()
    {
        qputenv("SANE_CONFIG_DIR", folder.path().toLocal8Bit());
        plugIn();

        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
        QSettings(quorvan::platform::installationFile(), QSettings::IniFormat).setValue("scanner/listen_port", port);
    }

    /// Two scanners with a glass of 150 mm square, which scan at 50 dpi. The lines are further ones of test.conf.
    void plugIn(const QByteArray& lines = {}) const
    {
        quorvan::test::writeFile(folder.filePath("dll.conf"), "test\n");
        quorvan::test::writeFile(folder.filePath("test.conf"),
                                 "number_of_devices 2\nresolution 50.0\ngeometry_max 150.0\n"
                                 "test-picture \"Color pattern\"\n"
                                     + lines + '\n');
    }

    void unplug() const { quorvan::test::writeFile(folder.filePath("dll.conf"), "\n"); }

    /// An image file whose top left quarter is black.
    QString image(const QString& name, QSize size = {60, 80}) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(250, 240, 200));
        QPainter(&picture).fillRect(QRect({}, size / 2), Qt::black);
        picture.save(folder.filePath(name));
        return folder.filePath(name);
    }

    /// Plays a phone: sends the bytes, and gives the lines that come back, up to that many or the end.
    QStringList phone(const QByteArray& bytes, int answers = 1) const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.write(bytes);
        QByteArray received;
        quorvan::test::waitFor([&] {
            received += socket.readAll();
            return received.count('\n') >= answers || socket.state() == QTcpSocket::UnconnectedState;
        });
        return QString(received).split('\n', Qt::SkipEmptyParts);
    }

    static QByteArray photo(const QByteArray& bytes)
    {
        return "FOTO " + QByteArray::number(bytes.size()) + '\n' + bytes;
    }

    QTemporaryDir folder;
    quint16 port = 0;
};
