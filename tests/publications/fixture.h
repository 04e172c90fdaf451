#pragma once

#include "files/fixture.h"
#include "files/inbox.h"
#include "inbox/panel.h"
#include "inbox/pdfs.h"
#include "publications/module.h"
#include "support/test.h"
#include "support/transfers.h"
#include "ui/cards/cardlist.h"

#include <QLabel>
#include <QPointer>

/// An office whose publications inbox is in Azurite, with the publications window open on it.
struct PublicationsOffice : FilesOffice {
    PublicationsOffice()
    {
        useAzure();
        window = new quorvan::publications::TFrmModuloPublicacao;
        window->resize(1280, 860);
        window->show();
    }

    ~PublicationsOffice()
    {
        if (window)
            window->finish();
        quorvan::test::finishTransfers();
    }

    quorvan::inbox::InboxPanel* inbox() const { return window->inbox(); }

    /// A gazette PDF put straight into the container, as another workstation does.
    void guarda(const QString& nome, const QStringList& linhasDoTexto)
    {
        quorvan::Session::current().store()->upload(
            escrevePdf(folder.filePath("pdfs/" + nome), {linhas(linhasDoTexto, 10)}),
            {quorvan::files::publicacao, nome});
    }

    void sincroniza()
    {
        window->sincronizaArquivos();
        quorvan::test::finishTransfers();
    }

    QString texto(const QString& name) const
    {
        if (const auto* label = window->findChild<QLabel*>(name))
            return label->text();
        return window->findChild<QLineEdit*>(name)->text();
    }

    const quorvan::ui::CardList* lista(const QString& name) const
    {
        return quorvan::test::child<quorvan::ui::CardList>(window, name);
    }

    int contaLinhas(const QString& name) const { return int(lista(name)->cards().size()); }

    /// The text of a row of a list; empty when there is none.
    QString linha(const QString& name, int row) const
    {
        const QList<quorvan::ui::Card>& cards = lista(name)->cards();
        return row < cards.size() ? cards[row].text() : QString();
    }

    /// Until the proposals of the publication on screen have come.
    void esperaPropostas()
    {
        quorvan::test::waitFor(
            [&] {
                return (contaLinhas("ScrollProcesso") > 0 || texto("PnlBuscaProcesso").startsWith("Nenhum"))
                    && (contaLinhas("ScrollAndamento") > 0 || texto("PnlBuscaAndamento").startsWith("Nenhum"))
                    && !texto("EdtDtTarefa").startsWith("/") && !texto("BtnEdtREsponsavel").startsWith("Pesquise");
            },
            "the proposals");
        QTest::qWait(50);
    }

    bool naCaixa(const QString& container, const QString& nome) const
    {
        return quorvan::Session::current().store()->info({container, nome}).has_value();
    }

    QPointer<quorvan::publications::TFrmModuloPublicacao> window;
};
