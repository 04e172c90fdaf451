#include "app/userpicture.h"

#include "shared/temptree.h"
#include "ui/theme.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace quorvan::app {

namespace {

void baixaimagemUSer(const QString& path, std::stop_token stop)
try {
    Session::current().store()->download(blobImagemUser(codUsuario()), path, {.stop = std::move(stop)});
} catch (const storage::Error&) {
    // A picture is not worth a message; the next logon tries again.
}

void saveCopy(const QImage& image, const QString& path, const char* format)
{
    if (QSaveFile file(path); file.open(QIODevice::WriteOnly) && image.save(&file, format, qualidadeImagem))
        file.commit();
}

} // namespace

storage::BlobId blobImagemUser(int codUser)
{
    return {"publicfile", QString("userimg%1.jpg").arg(codUser)};
}

QImage imagemPadrao()
{
    return ui::pictureImage(":/art/usernone.svg");
}

QImage imagemLocal(const QString& login)
{
    const QImage image = imagemGuardada(login);
    return image.isNull() ? imagemPadrao() : image;
}

QImage imagemGuardada(const QString& login)
{
    // Read as the bitmap that it is. Qt would otherwise load every image plugin that it finds to ask each whether it
    // reads the file, before its own reader of bitmaps. Told what the file is, that reader tries to read one that is
    // not there too, with a warning.
    const QString path = tempFolder(TempFolder::User) + '/' + safePathComponent(login) + "/USERIMG.bmp";
    QImageReader reader(path, "BMP");
    reader.setAutoDetectImageFormat(false);
    return QFileInfo::exists(path) ? reader.read() : QImage();
}

QImage atualizaImagemUser(const Foto& foto, std::stop_token stop)
{
    const QString folder = userTempFolder(Session::current().usuario().login);
    QImage image;
    if (foto.existe) {
        const QString jpeg = folder + "/USERIMG.jpg";
        if (const QFileInfo copy(jpeg); !copy.exists() || copy.lastModified() < foto.alterada)
            baixaimagemUSer(jpeg, std::move(stop));
        image.load(jpeg);
    }
    if (image.isNull())
        image = imagemPadrao();

    saveCopy(image, folder + "/USERIMG.bmp", "BMP");
    return image;
}

void guardaImagemLocal(const QImage& image)
{
    const QString folder = userTempFolder(Session::current().usuario().login);
    saveCopy(image, folder + "/USERIMG.jpg", "JPEG");
    saveCopy(image, folder + "/USERIMG.bmp", "BMP");
}

} // namespace quorvan::app
