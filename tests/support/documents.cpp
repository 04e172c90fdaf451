/*
 * Reaches the model repository through the user interface, and reads documents back with outside
 * programs, so that a test sees what other software sees. The repository helpers return the card
 * list once it shows content. The readers wait for a process, abort the test with its error output
 * if it fails, and turn its result into Qt types.
 */
#include "support/documents.h"

#include "progress/fixture.h"
#include "shared/navigation.h"
#include "support/gui.h"
#include "ui/cards/cardlist.h"
#include "ui/statepane.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace quorvan::test {

ui::CardList* searchModels(const AbreRepositorio& pedido, const QString& texto, int listados)
{
    Navigation::open(pedido);
    auto* cards = child<ui::CardList>(window("FrmRepositorio"), "ScrollGrid");
    auto* box = child<QLineEdit>(cards->window(), "BtnPesqRepositorio");
    type(box, texto);
    press(box, Qt::Key_Return);
    // The count is checked as well as the state, because the list may still show the cards from
    // before the search; so `listados` has to be the exact number expected.
    waitFor([&] { return cards->state() == ui::StatePane::State::Content && cards->cards().size() == listados; },
            "the models");
    return cards;
}

QString documentText(const QString& path)
{
    const QTemporaryDir work;
    QProcess suite;
    suite.setProcessChannelMode(QProcess::MergedChannels);
    // An office suite already running on the same profile would take over the call, so this one
    // gets a temporary profile, which goes with the output when `work` is destroyed.
    suite.start("soffice",
                {"--headless", "--norestore", "--nolockcheck",
                 "-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString(), "--convert-to",
                 "txt:Text (encoded):UTF8", "--outdir", work.path(), QFileInfo(path).absoluteFilePath()});
    if (!suite.waitForFinished(180'000) || suite.exitCode() != 0)
        abortTest("The office suite cannot read " + path + ": " + QString::fromUtf8(suite.readAll()));
    // The suite names its output after the input without the last suffix: "a.b.docx" becomes
    // "a.b.txt".
    QFile text(QDir(work.path()).filePath(QFileInfo(path).completeBaseName() + ".txt"));
    if (!text.open(QIODevice::ReadOnly))
        abortTest("The office suite wrote no text of " + path + ": " + QString::fromUtf8(suite.readAll()));
    QString read = QString::fromUtf8(text.readAll());
    // A byte order mark at the start would spoil comparisons with the document's text.
    if (read.startsWith(QChar(0xFEFF)))
        read.remove(0, 1);
    return read;
}

QList<QList<QStringList>> documentTables(const QString& path)
{
    // Prints one JSON array nested as tables, rows and cells: a single table of one row with A and
    // B gives [[["A", "B"]]].
    static const char* const reader = R"(
import json, sys, docx
print(json.dumps([[[cell.text for cell in row.cells] for row in table.rows]
                  for table in docx.Document(sys.argv[1]).tables]))
)";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", reader, path});
    if (!python.waitForFinished(60'000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        abortTest("python-docx cannot read the tables of " + path + ": "
                  + QString::fromUtf8(python.readAllStandardError()));
    QList<QList<QStringList>> tables;
    for (const QJsonValue& table : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        // A table without rows still gets its empty list, so positions match those in the
        // document.
        QList<QStringList>& rows = tables.emplace_back();
        for (const QJsonValue& row : table.toArray())
            rows.append(row.toVariant().toStringList());
    }
    return tables;
}

ui::CardList* openRepository(const ProgressTab& tab, const QList<int>& entries)
{
    tab.select(entries);
    tab.click("BtnRepositorioArq");
    auto* cards = child<ui::CardList>(window("FrmRepositorio"), "ScrollGrid");
    waitFor([&] { return cards->state() == ui::StatePane::State::Content; }, "the models");
    return cards;
}

QStringList filesOf(Office& office, int entry)
{
    QStringList caminhos;
    for (const db::Row row : office.sql("select Caminho from Db_Arquivo where CodigoOrigem = ? and Bit_Ativo "
                                        "and TabelaOrigem = 'Db_Andamento' order by Cod_Arquivo desc",
                                        {entry}))
        caminhos << row[0].toString();
    return caminhos;
}

} // namespace quorvan::test
