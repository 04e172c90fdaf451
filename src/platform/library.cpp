#include "platform/library.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>

#include <stdexcept>

namespace quorvan::platform {

namespace {

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

SharedLibrary::SharedLibrary(const QString& file)
    : m_file(QFileInfo(file).fileName())
    // Local, so that its symbols never stand in for those of another library.
    , m_handle(::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle)
        fail(QString("A biblioteca %1 não pôde ser carregada (%2). Reinstale o programa ou o pacote que a contém.")
                 .arg(m_file, QString::fromLocal8Bit(::dlerror())));
}

void* SharedLibrary::address(const char* name) const
{
    void* found = ::dlsym(m_handle, name);
    if (!found)
        fail(QString("A biblioteca %1 não tem a função %2; a versão instalada é antiga demais.").arg(m_file, name));
    return found;
}

QString codeFolder()
{
    Dl_info info{};
    link_map* file = nullptr;
    if (::dladdr1(reinterpret_cast<void*>(&codeFolder), &info, reinterpret_cast<void**>(&file), RTLD_DL_LINKMAP) == 0
        || !file || !file->l_name)
        return {};
    // The executable has no name of its own here, and the one that it was started by may be bare or made up.
    if (file->l_name[0] == '\0')
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::decodeName(file->l_name)).absolutePath();
}

} // namespace quorvan::platform
