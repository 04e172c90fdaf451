/*
 * Checks that Qt's own dialogs, buttons and dates come out in Brazilian Portuguese while the
 * process keeps the C locale. The slots build standard Qt dialogs with Qt's widgets rather than
 * native ones, show them, and compare their texts with fixed literals. No slot installs a
 * translation or sets a locale, so both must be in place before the slots run.
 */
#include "support/test.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

#include <clocale>

using namespace quorvan;

namespace {

// Finds labels and buttons at any depth, as findChildren searches recursively. Mnemonic ampersands
// stay in, so callers must look for "&Verde:" and not "Verde:".
QStringList textsOf(const QWidget* dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts.append(label->text());
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts.append(button->text());
    return texts;
}

} // namespace

class Language : public QObject {
    Q_OBJECT

private slots:
    void qtSpeaksPortugueseWithoutTouchingTheProcessLocale()
    {
        QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
        QCOMPARE(box.button(QDialogButtonBox::Save)->text(), "Salvar");
        QCOMPARE(QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat), "terça-feira, 5 de março de 2024");

        QColorDialog colour;
        colour.setOption(QColorDialog::DontUseNativeDialog);
        colour.show();
        test::screenshot(&colour, "colour-dialog");
        for (const char* text : {"&Verde:", "Cancelar", "&Adicionar às cores personalizadas"})
            QVERIFY2(textsOf(&colour).contains(text), text);

        // The tests run in C.UTF-8, as the user's system may: Qt's texts are Portuguese all the same, and the
        // process's locale, which the database drivers read as they connect, is left as it was.
        QCOMPARE(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
        // QLocale() above is the default locale of Qt in this process; the system locale is a
        // separate one and stays C.
        QCOMPARE(QLocale::system().name(), "C");
    }

    void fileDialogWritesSizesAndDatesInPortuguese()
    {
        const QTemporaryDir folder;
        QFile file(folder.filePath("peticao.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 1536 bytes are 1.5 times 1024, so the size column must show both a decimal comma and a
        // binary unit: 1,50 KiB.
        file.write(QByteArray(1536, 'x'));
        file.close();
        const QDateTime modified = QFileInfo(file).lastModified();

        QFileDialog dialog(nullptr, "Anexar", folder.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        auto* details = dialog.findChild<QTreeView*>("treeView");
        QAbstractItemModel* list = details->model();
        // The file system model reads the folder in the background, so the row arrives some time
        // after the show.
        test::waitFor([&] { return list->rowCount(details->rootIndex()) == 1; }, "the file to be listed");
        test::screenshot(&dialog, "file-dialog");

        QStringList row;
        for (int column = 0; column < list->columnCount(); ++column)
            row.append(list->index(0, column, details->rootIndex()).data().toString());
        QCOMPARE(row,
                 QStringList({"peticao.txt", "1,50 KiB", "Documento de Texto", modified.toString("dd/MM/yyyy HH:mm")}));
        QCOMPARE(list->headerData(3, Qt::Horizontal).toString(), "Data de modificação");
        for (const char* text : {"&Nome do arquivo:", "Arquivos do tipo:", "Cancelar"})
            QVERIFY2(textsOf(&dialog).contains(text), text);
    }
};

QUORVAN_TEST_MAIN(Language)
#include "tst_language.moc"
