#pragma once

#include "files/fixture.h"
#include "files/inbox.h"
#include "inbox/panel.h"
#include "inbox/pdfs.h"
#include "support/test.h"
#include "support/transfers.h"

#include <QProcess>
#include <QToolButton>

/// An office whose inbox is in Azurite, with a panel on it that looks at the container ten times a second.
struct InboxOffice : FilesOffice {
    explicit InboxOffice(quorvan::inbox::Instancia instancia = quorvan::inbox::Instancia::cadastro())
    {
        useAzure();
        instancia.intervalo = std::chrono::milliseconds(100);
        panel = std::make_unique<quorvan::inbox::InboxPanel>(instancia);
        panel->resize(900, 600);
        panel->show();
    }

    QString container() const { return panel->instancia().container; }

    /// What another workstation does: a document straight into the container.
    void guarda(const QString& nome, const std::function<void(QPainter&)>& pagina = linhas({"Documento"}))
    {
        quorvan::Session::current().store()->upload(escrevePdf(folder.filePath("pdfs/" + nome), {pagina}),
                                                    {container(), nome});
    }

    /// A name that this program would never give a blob, stored as another program could.
    void guardaDeFora(const QString& nome)
    {
        const quorvan::test::StorageAccount& conta = *azure();
        const QString url = quorvan::test::StorageAccount::endpoint().replace("{account}", conta.name()) + '/'
                          + container() + '/' + QUrl::toPercentEncoding(nome) + '?' + conta.grant("rwc");
        const QString pdf = escrevePdf(folder.filePath("fora.pdf"), {linhas({"Fora"})});
        QProcess curl;
        curl.start("curl", {"-sSf", "--path-as-is", "-X", "PUT", "-H", "x-ms-blob-type: BlockBlob", "-H",
                            "x-ms-version: 2021-08-06", "--data-binary", "@" + pdf, url});
        if (!curl.waitForFinished(10000) || curl.exitCode() != 0)
            quorvan::test::abortTest("curl could not store " + nome + ": " + curl.readAllStandardError());
    }

    /// Another user of the office: his code and his name.
    std::pair<int, QString> outroUsuario()
    {
        const int codigo = scalar("select min(Cod_User) from Tb_Usuario where Cod_User <> 1").toInt();
        return {codigo, scalar("select Nome from Tb_Usuario where Cod_User = ?", {codigo}).toString()};
    }

    /// What that user's workstation does to make a public document his own.
    void tornaParticular(const QString& base, int codUser)
    {
        const auto store = quorvan::Session::current().store();
        store->copy({container(), base + "PUBLICO.pdf"},
                    {container(), base + "CODUSER" + QString::number(codUser) + ".pdf"});
        store->remove({container(), base + "PUBLICO.pdf"});
    }

    void sincroniza()
    {
        panel->sincronizaArquivos();
        quorvan::test::finishTransfers();
    }

    QString dica() const { return quorvan::test::child<QToolButton>(panel.get(), "ImgLock")->toolTip(); }

    std::unique_ptr<quorvan::inbox::InboxPanel> panel;
};
