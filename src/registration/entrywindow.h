#pragma once

#include "registration/queries.h"
#include "shared/loader.h"
#include "shared/runner.h"
#include "storage/blobstore.h"
#include "ui/window.h"

class QToolButton;

namespace quorvan::ui {
class CardList;
} // namespace quorvan::ui

namespace quorvan::registration {

/// Gives the document on screen in the registration module to a new progress entry of the case on show: the user picks
/// the entry's type, the entry is inserted, and the document goes to it from the inbox as to a chosen one.
class TFrmModuloCadAndamento : public ui::Window {
    Q_OBJECT

public:
    TFrmModuloCadAndamento(int codPasta, storage::BlobId documento);

    /// The chosen type's entry is inserted and given the document, and the window closes; a failed insert leaves it
    /// open. Asked again while it runs, it does nothing.
    void rotinaModo();

protected:
    /// Not while the entry is being inserted, which would leave it without its document.
    bool mayClose() override { return !m_gravando; }

private:
    void populaCampos();
    void insere(int codTpAndamento);
    void anexa(int codAndamento);
    void setGravando(bool gravando);

    const int m_codPasta;
    const storage::BlobId m_documento;
    QList<TipoAndamento> m_tipos;
    ui::CardList* m_lista;
    QToolButton* m_selecionar = nullptr;
    Loader m_tiposLoader;
    Loader m_gravacao;
    GravacaoIncerta m_incerta;
    int m_codAndamento = 0; ///< The entry of an insert whose commit went unanswered.
    bool m_gravando = false;
};

} // namespace quorvan::registration
