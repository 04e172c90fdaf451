#pragma once

#include "attachments/anexo.h"
#include "attachments/config.h"
#include "shared/loader.h"
#include "shared/requests/scanner.h"

#include <QWidget>

class QAbstractItemView;
class QBoxLayout;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;

namespace quorvan::ui {
class StatePane;
}

namespace quorvan::attachments {

class FileModel;
class TileStrip;

/// The files of a record as a strip of tiles, to open, download, link and drag out. By itself it is the read-only
/// shape; it is also the base of the shapes that write.
///
///     m_arquivos = new AttachmentPanel({.origem = [this] { return files::Origem{"Db_Tarefa", m_codTarefa}; }});
class AttachmentPanel : public QWidget {
    Q_OBJECT

public:
    /// Given its parent, the panel is styled where it stays.
    explicit AttachmentPanel(Config config, QWidget* parent = nullptr);

    /// Shows the files of the record that the host now names; none for key 0. Call it whenever that record changes.
    /// The panel follows Transfers::filesChanged() by itself. The same record keeps its selection and layout.
    virtual void load();

    /// Shows the record's digitisation number beside the title.
    void setCodDigi(const QString& codigo, const QString& hint = {});

    /// In the order shown, removed files included.
    const QList<Anexo>& anexos() const;

    /// In the order in which they were selected.
    QList<Anexo> selecionados() const;

    /// On a screen this short the strip, which cannot shrink, would leave a form's fields little room below the form's
    /// heading and above its commands; there the form puts it after its fields, in their scroll.
    static bool crowdsAForm();

protected:
    static constexpr int stripHeight = 156;

    const Config& config() const { return m_config; }

    /// The record whose files are shown.
    const files::Origem& exibida() const { return m_exibida; }

    FileModel* model() const { return m_model; }
    QWidget* body() const;
    QBoxLayout* buttons() const { return m_buttons; }

    /// Gives another view of the model the selection, the menu and the drag of the strip. A view made inside
    /// viewsParent() is styled where it stays.
    void addView(QAbstractItemView* view, int dragColumn);
    QWidget* viewsParent() const;

    /// Null for the strip.
    void showView(QAbstractItemView* view);
    bool showsStrip() const;

    void selectOnly(int id);
    void selectFirst();

    /// Empties the panel, and loads the files of the host's record.
    void restart();

    /// Says in the count's bar that the files that the panel sent go, or how that ended.
    void mostraEnvio(const Digitalizar::Envio& envio);

    virtual void refresh() { loadFiles(); }

    /// Lists the files of the record shown, on a worker: by default its rows of the repository.
    virtual std::function<QList<Anexo>(db::Connection&)> listagem() const;
    virtual void loaded(QList<Anexo> anexos);
    virtual bool offers(Acao acao) const;
    virtual bool isAvailable(Acao acao) const;
    virtual void run(Acao acao);

    /// What a drag out of the panel carries: by default the selection. An empty list starts no drag.
    virtual QList<Anexo> paraArrastar() const { return selecionados(); }

private:
    QItemSelectionModel* selection() const;
    void loadFiles();
    void connectView(QAbstractItemView* view, int dragColumn);
    void showMenu(QPoint globalPosition);
    void showState();
    void abre();
    void copiaLink();
    void baixaParaPasta();

    const Config m_config;
    files::Origem m_exibida;
    QString m_error;
    qsizetype m_lidos = 0; ///< The active files of the record's last load.

    FileModel* m_model;
    ui::StatePane* m_state;
    QStackedWidget* m_views;
    TileStrip* m_strip = nullptr;
    QLineEdit* m_codDigi;
    QLabel* m_count;
    QLabel* m_statusEnvio;
    QBoxLayout* m_buttons;
    QMenu* m_menu = nullptr; ///< Made as it first opens.
    Loader m_loader;
};

} // namespace quorvan::attachments
