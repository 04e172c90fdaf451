#pragma once

#include "files/repository.h"
#include "registration/queries.h"
#include "shared/loader.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "storage/blobstore.h"
#include "ui/window.h"

class QButtonGroup;
class QStackedWidget;
class QToolButton;

namespace quorvan::ui {
class CardList;
} // namespace quorvan::ui

namespace quorvan::registration {

/// Gives the document on screen in the registration module to a progress entry of the case on show, on one of two
/// tabs: "Anexar" lists the case's numbers, each opening to its entries, for the user to pick one; "Novo" lists the
/// types that a new entry may take, and the chosen one's entry is inserted. Either way the document goes to the entry
/// from the inbox, and the window closes.
class TFrmModuloCadAndamento : public ui::Window {
    Q_OBJECT

public:
    enum class Modo { Anexar, Novo };

    /// `podeCriar` when the opener has already been told that the user may add an entry to the case; otherwise the
    /// right is asked on the first confirmation in "Novo".
    TFrmModuloCadAndamento(int codPasta, storage::BlobId documento, bool podeCriar = false);

    /// Shows the tab of that mode and reads its list again; a list still loading is dropped.
    void setarMenu(Modo modo);
    Modo modo() const { return m_modo; }

    /// The chosen entry, or a new one of the chosen type, is given the document, and the window closes; a failed
    /// insert leaves it open. Asked again while it runs, it does nothing.
    void rotinaModo();

protected:
    /// Not while the entry is being inserted, which would leave it without its document.
    bool mayClose() override { return !m_gravando; }

private:
    void populaCampos();
    void expandeAndamento(int codNumero);
    void criaAndamento(int codTpAndamento);
    void insere(int codTpAndamento);
    void anexa(int codAndamento);
    void setGravando(bool gravando);
    ui::CardList* listaAtual() const;

    const int m_codPasta;
    const storage::BlobId m_documento;
    bool m_podeCriar;
    Modo m_modo = Modo::Anexar;
    QHash<int, files::ArquivoGuardado>
        m_principais; ///< The principal files of the entries of the number expanded last.
    QButtonGroup* m_abas;
    QStackedWidget* m_paginas;
    ui::CardList* m_anexar;
    ui::CardList* m_novo;
    QToolButton* m_selecionar = nullptr;
    Loader m_busca; ///< The list of the tab on show.
    Loader m_expansao;
    Loader m_gravacao;
    Direitos m_direitos;
    GravacaoIncerta m_incerta;
    int m_codAndamento = 0; ///< The entry of an insert whose commit went unanswered.
    bool m_gravando = false;
};

} // namespace quorvan::registration
