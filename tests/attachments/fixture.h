/*
 * Puts an attachment panel into a shown window on a test database, so that a test can drive it
 * through its widgets and read back both screen and rows. PanelOffice builds the Config, Host
 * completes it with its own widgets, creates the panel from it and loads it, and commitFiles turns
 * an editor's callback answer into a plain bool. The Config captures the office's address, so the
 * office has to outlive the panel's use of it.
 */
#pragma once

#include "attachments/editorpanel.h"
#include "attachments/livepanel.h"
#include "files/fixture.h"
#include "files/uploads.h"
#include "support/attachments.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QTableView>

/// A window with a detail above an attachment panel.
template <typename Panel>
struct Host : quorvan::ui::Window {
    explicit Host(quorvan::attachments::Config config)
        : Window("FrmHost")
        , detail(quorvan::ui::label("LblDetalhe", "Contestação protocolada no prazo."))
    {
        // These two are set before the move below, because the panel takes the whole configuration
        // in its constructor.
        config.areaDeSoltar = this;
        config.detalhe = detail;
        panel = new Panel(std::move(config));
        detail->setAlignment(Qt::AlignCenter);
        setTitle("Andamento");
        setBody(quorvan::ui::column({{detail, 1}, panel}, 0));
        resize(680, 380);
        showCentred(nullptr);
        panel->load();
        quorvan::test::settle();
    }

    QString count() const { return quorvan::test::child<QLabel>(this, "LblTTLArquivoEncontrado")->text(); }
    QString tiles() { return quorvan::test::fileTiles(this).join(", "); }
    QTableView* grid() const { return quorvan::test::child<QTableView>(this, "GridArquivoDet"); }

    void clickCell(int row, int column) { quorvan::test::clickFileCell(this, row, column); }

    QLabel* detail;
    Panel* panel;
};

/// Stores the editor panel's changes, as its editor's save does, and answers whether they stand.
inline bool commitFiles(quorvan::attachments::EditorPanel* panel)
{
    // Empty means that no answer has come yet, which a plain bool could not tell from a refusal.
    // The callback writes to this local, so the function waits for it before returning.
    std::optional<bool> gravou;
    panel->commit([&](bool answer) { gravou = answer; });
    quorvan::test::waitFor([&] { return gravou.has_value(); }, "the answer of the files' save");
    return *gravou;
}

/// The office of the file tests, with the configuration of a progress entry's panels.
struct PanelOffice : FilesOffice {
    static constexpr int contrato = 6;
    static constexpr int guia = 11;

    quorvan::attachments::Config config()
    {
        using namespace quorvan::attachments;
        // The record is read at each call, so a test changes it by assigning to shown and then
        // calling load().
        return {.origem = [this] { return shown; },
                .topico = "Andamento",
                .comEdicao = {Acao::Adicionar, Acao::Soltar, Acao::Remover},
                .principal = Principal{.coluna = "Cod_Arquivo", .colunaChave = "Cod_Andamento", .passaAdiante = true},
                .contagem = Contagem::Exibidos};
    }

    /// Stores one file of each type, whose bytes are the type's code; the first is the principal one.
    void store(const QList<int>& tipos)
    {
        for (const int tipo : tipos) {
            const QString path = local(QString("%1.pdf").arg(tipo), QByteArray::number(tipo));
            // The comparison is by value: in {5, 6, 11} only 5 passes true, but a repeat of the
            // first type would pass it again.
            quorvan::files::UploadFileComBD({origem, path, {tipo}, tipo == tipos.first()});
        }
        quorvan::test::finishTransfers();
    }

    // Refuses a rule to user 1. With an item, the rule's item row is inserted first; a null item
    // goes into the permission as it is.
    void deny(int regra, const quorvan::db::Value& item = {})
    {
        if (!item.isNull())
            sql("insert into Sys_RegraItem (Cod_Regra, Cod_Item, Nome) values (?, ?, 'deste item')", {regra, item});
        sql("insert into Tb_Permissao (Cod_Regra, Cod_User, Cod_Item, Bit_Permitido) values (?, 1, ?, false)",
            {regra, item});
    }

    // Reads the record of origem, whatever shown points at, and is null when no principal file is
    // set.
    quorvan::db::Value pointer()
    {
        return scalar("select Cod_Arquivo from Db_Andamento where Cod_Andamento = ?", {origem.codigo});
    }

    QByteArray bytesOf(const quorvan::attachments::Anexo& anexo) const
    {
        return stored(quorvan::files::blobDoCaminho(anexo.caminho));
    }

    /// The boxes shown since the last call.
    QString said() { return dialogs.takeTexts().join(" | "); }

    quorvan::files::Origem shown = origem;
};
