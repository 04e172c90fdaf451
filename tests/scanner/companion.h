/*
 * Opens the scanner window inside the test's process and works its controls by name. open() has to
 * come before the other calls, which look inside the window that it sets. The drop() taking file
 * names wraps them as URLs and passes them to the one that sends the events.
 */
#pragma once

#include "scanner/fixture.h"
#include "scanner/scannerwindow.h"
#include "shared/scanhandoff.h"
#include "shared/temptree.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

/// The companion's window in the test's own process, where its controls and message boxes can be reached.
struct Companion : ScannerBench {
    Companion() { quorvan::DeleteDirectory(quorvan::tempFolder(quorvan::TempFolder::Logs)); }
    // Runs before the ScannerBench part is destroyed, so the windows go first.
    ~Companion() { quorvan::ui::Window::destroyAll(); }

    void open()
    {
        // Destroys any window left, so that single() makes a fresh one.
        quorvan::ui::Window::destroyAll();
        quorvan::ui::single<quorvan::scanner::TFrmPrincipal>()->showCentred(nullptr);
        window = quorvan::test::window("FrmScanner");
    }

    template <typename Widget = QWidget>
    Widget* control(const QString& name) const
    {
        return quorvan::test::child<Widget>(window, name);
    }

    void click(const QString& name) const { quorvan::test::click(window, name); }
    QString total() const { return control<QLabel>("LblTotalPagina")->text(); }
    void chooseType(int index) const { control<QComboBox>("CmbTipoDigitalizacao")->setCurrentIndex(index); }

    void drop(const QMimeData& data) const
    {
        const QPoint over = control("PnlArquivosDigi")->rect().center();
        // The source offers copy and move with Shift held, yet the drop must end as a copy,
        // leaving the source its files.
        QDragEnterEvent enter(over, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(control("PnlArquivosDigi"), &enter);
        QVERIFY(control("PnlTarget")->isVisible());
        quorvan::test::screenshot(window, "scanner-drop");

        QDropEvent drop(over, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(control("PnlArquivosDigi"), &drop);
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QVERIFY(!control("PnlTarget")->isVisible());
        quorvan::test::settle();
    }

    void drop(const QStringList& files) const
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromUserInput(file);
        data.setUrls(urls);
        drop(data);
    }

    // Null until open().
    QWidget* window = nullptr;
};
