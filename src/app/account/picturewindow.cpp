#include "app/account/picturewindow.h"

#include "app/account/cropview.h"
#include "app/account/queries.h"
#include "app/brand.h"
#include "app/mainwindow.h"
#include "app/userpicture.h"
#include "files/uploads.h"
#include "shared/runner.h"
#include "shared/temptree.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QFileDialog>
#include <QImageReader>
#include <QPainter>

namespace quorvan::app {

namespace {

const QString topic = "Imagem do Usuario";

/// A JPEG has no transparency, and would show it black.
QImage onWhite(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(flat.rect(), picture);
    return flat;
}

QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append("*." + format);
    return QString("Imagens (%1);;Todos os arquivos (*)").arg(patterns.join(u' '));
}

/// The steps after the upload, the stamp on a worker; `ended` hears whether they went through, and the user has been
/// told of a failure.
void adopt(const QImage& picture, const QString& address, const Reply<bool>& ended)
{
    // Only a folder's path depends on its case.
    const QString caminho = address.startsWith("file:") ? address : address.toLower();
    TExecRaisErrorQuery(topic).executaQuery(Session::current().service<PictureStamp>().gravacao,
                                            marcaFoto(codUsuario(), caminho, QDateTime::currentDateTime()),
                                            [picture, ended](const TExecRaisErrorQuery::Answer& resposta) {
                                                if (resposta.outcome) {
                                                    guardaImagemLocal(picture);
                                                    if (auto* principal = ui::existing<TFrmPrincipal>())
                                                        principal->picture()->setPicture(picture);
                                                }
                                                ended(bool(resposta.outcome));
                                            });
}

} // namespace

TFrmImgUSer::TFrmImgUSer()
    : Window("FrmImgUSer")
    , m_view(new CropView("ImageEnView1"))
    , m_preview(new RoundPicture("Image1", 115))
    , m_commands(new ui::CommandBar("PnlModifica"))
{
    setTitle(topic);
    m_commands->addCommand("BtnAbrir", "folder", "Abrir", [this] { abrir(); });
    m_commands->addCommand("BtnRecortar", "crop", "Recortar", [this] { recortar(); });
    m_salvar = m_commands->addCommand("BtnSalvar", "save", "Salvar", [this] { salvar(); });
    setBody(
        ui::column({ui::row({m_view, ui::column({m_preview, ui::stretch})}, ui::margin, ui::margin), m_commands}, 0));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Without a local picture the view stays empty: the default one is not the user's to save.
    const QImage guardada = imagemGuardada(Session::current().usuario().login);
    showPicture(guardada.isNull() ? guardada : onWhite(guardada));
}

void TFrmImgUSer::abrir()
{
    auto* dialog = new QFileDialog(this, messages::caption(topic), {}, pictureFilter());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this, &TFrmImgUSer::load);
    dialog->open();
}

void TFrmImgUSer::load(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true); // A phone's picture says which way is up.
    const QImage picture = reader.read();
    if (picture.isNull())
        return messages::warn(topic, "Não foi possível ler a imagem " + QFileInfo(path).fileName() + '.');
    showPicture(onWhite(picture));
}

void TFrmImgUSer::recortar()
{
    if (!m_view->selection().isEmpty())
        showPicture(m_view->picture().copy(m_view->selection()));
}

void TFrmImgUSer::salvar()
{
    const QImage picture = m_view->picture();
    const QString path = freshTempPath(TempFolder::Envio, "USERIMG.jpg");
    if (!picture.save(path, "JPEG", qualidadeImagem))
        return messages::error(topic, "Não foi possível gravar a imagem na pasta temporária.");

    m_commands->setEnabled(false);
    const Reply<bool> ended(this, [this](bool saved) { saved ? finish() : m_commands->setEnabled(true); });
    const storage::BlobId blob = blobImagemUser(codUsuario());
    files::UploadFileRepositorio(blob.name, path, blob.container,
                                 {&files::transfers(), [picture, ended](const files::Result& result) {
                                      if (!result)
                                          return ended(false);
                                      adopt(picture, result.caminho, ended);
                                  }});
}

void TFrmImgUSer::showPicture(const QImage& picture)
{
    m_view->setPicture(picture);
    m_preview->setPicture(picture);
    m_salvar->setEnabled(!picture.isNull());
}

} // namespace quorvan::app
