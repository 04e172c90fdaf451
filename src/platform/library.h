#pragma once

#include <QString>

/// Libraries that the program loads when it first needs them, so that they cost nothing at start.
namespace quorvan::platform {

/// A library opened by its file name, which stays loaded until the process ends. Failures throw std::runtime_error
/// with a message for the user.
class SharedLibrary {
public:
    /// A bare name is looked for where the system keeps its libraries, a path is taken as it stands.
    explicit SharedLibrary(const QString& file);

    /// The function of that name, cast to the type that the library's header gives it.
    template <typename Function>
    Function* function(const char* name) const
    {
        return reinterpret_cast<Function*>(address(name));
    }

    template <typename Function>
    void take(Function*& function, const char* name) const
    {
        function = this->function<Function>(name);
    }

private:
    void* address(const char* name) const;

    QString m_file;
    void* m_handle;
};

/// The folder of the file that holds the program's own code: the executable, or the shared library beside it.
QString codeFolder();

/// A function of one of the program's own modules, which lie in codeFolder().
template <typename Function>
Function* moduleFunction(const char* file, const char* name)
{
    return SharedLibrary(codeFolder() + '/' + file).function<Function>(name);
}

} // namespace quorvan::platform
