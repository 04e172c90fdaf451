/*
 * Checks links in two steps. parseLink() turns text into a command, a URL or an InvalidLink, and
 * RotinaDadosHTML() acts on the result: commands go to the handlers registered with Navigation,
 * and URLs and files to the desktop. Dialogs and opened URLs are captured by test helpers, which
 * the second test reads back.
 */
#include "shared/links.h"
#include "shared/navigation.h"
#include "support/files.h"
#include "support/test.h"

#include <QTemporaryDir>

using namespace quorvan;

class LinksTest : public QObject {
    Q_OBJECT

private slots:
    void parses()
    {
        // The expected request has mantemBusca set in each case, as a link that opens a process
        // sets it.
        const auto processo = [](const QString& busca, const QString& aba, SelecaoProcesso selecao) {
            return AbreProcesso{.busca = busca, .aba = aba, .selecao = selecao, .mantemBusca = true};
        };
        // Command and tag names match in any case, and unknown tags such as x are skipped. The
        // menu decides what the codes mean: under Andamento, codigopai 3 and codigo 12 give
        // numeroAndamento and andamento, while under Tarefa codigo 9 is the task and codigopai is
        // dropped. Both spellings of Avaliacao are accepted and kept. A code that is not a number
        // makes the whole link invalid, and the # in a file path must not start a URL fragment.
        const QList<std::pair<QString, Link>> cases = {
            {"abreFormPessoa<UtilizarBusca>d'Ávila 100%</utilizarbusca>", AbrePessoa{"d'Ávila 100%"}},
            {"ABREFORMPESSOA", AbrePessoa()},
            {"ABREMENUPROC", processo({}, {}, {})},
            {"ABREMENUPROC<BUSCAPROCESSO>7</buscaprocesso><menu>Andamento</menu><x>TAREFA</x>"
             "<codigopai>3</codigopai><codigo>12</codigo>",
             processo("7", "Andamento", {.numeroAndamento = 3, .andamento = 12})},
            {"ABREMENUPROC<menu>Tarefa</menu><codigopai>3</codigopai><codigo>9</codigo>",
             processo({}, "Tarefa", {.tarefa = 9})},
            {"ABREMENUPROC<menu>Avaliazao</menu><codigo>4</codigo>", processo({}, "Avaliazao", {.avaliacao = 4})},
            {"ABREMENUPROC<menu>Avaliacao</menu><codigo>4</codigo>", processo({}, "Avaliacao", {.avaliacao = 4})},
            {"ABREMENUPROC<menu>Objeto</menu>", processo({}, "Objeto", {})},
            {"ABREMENUPROC<menu>Objeto</menu><codigo>4x</codigo>", InvalidLink()},
            {"https://example.org/a?b=1&c=2", QUrl("https://example.org/a?b=1&c=2")},
            {"mailto:ana@example.org", QUrl("mailto:ana@example.org")},
            {"www.example.org", QUrl("http://www.example.org")},
            {"/srv/autos #1.pdf", QUrl::fromLocalFile("/srv/autos #1.pdf")},
            {" ", InvalidLink()},
        };
        for (const auto& [text, expected] : cases)
            QVERIFY2(parseLink(text) == expected, qUtf8Printable(text));
    }

    void followsCommandsItselfAndLeavesTheRestToTheDesktop()
    {
        test::Dialogs dialogs;
        test::OpenedUrls opened;
        QStringList calls;
        // The handlers below hold a reference to calls. The guard is declared after it and so runs
        // first, which removes them before the list is gone.
        const auto forget = qScopeGuard(&Navigation::clear);
        Navigation::clear();
        Navigation::provide<AtualizaPendencias>([&](const auto&, QObject*) { calls.append("pendências"); });
        Navigation::provide<AbreProcesso>([&](const auto& request, QObject*) { calls.append(request.argumento()); });

        RotinaDadosHTML("ABREMENUPROC<buscaprocesso>7</buscaprocesso>", nullptr);
        // No handler is provided for AbrePessoa, and the code of the next link is not a number.
        // These two account for the two dialogs.
        RotinaDadosHTML("ABREFORMPESSOA", nullptr);
        RotinaDadosHTML("ABREMENUPROC<menu>Tarefa</menu><codigo>x</codigo>", nullptr);
        RotinaDadosHTML("https://example.org/", nullptr);

        // The pending items are refreshed before the process opens, and only for the link that
        // could be followed.
        QCOMPARE(calls, QStringList({"pendências", "7"}));
        QCOMPARE(dialogs.take().size(), 2);
        QCOMPARE(opened.take(), {QUrl("https://example.org/")});

        // A file that no program of the desktop takes is told, and its folder is offered.
        QTemporaryDir pasta;
        const QString autos = test::writeFile(pasta.filePath("autos 1.pdf"), "%PDF");
        opened.refuseFiles();
        // This answers the offer to open the folder.
        dialogs.answer("Sim");
        RotinaDadosHTML(autos, nullptr);
        const QStringList ditos = dialogs.takeTexts();
        QVERIFY2(ditos.size() == 1 && ditos[0].contains("nenhum programa deste computador o abriu"),
                 qPrintable(ditos.join('|')));
        // The attempt to open the file is recorded although it was refused, and the folder follows
        // it.
        QCOMPARE(opened.take(), QList<QUrl>({QUrl::fromLocalFile(autos), QUrl::fromLocalFile(pasta.path())}));
    }
};

QUORVAN_TEST_MAIN(LinksTest)
#include "tst_links.moc"
