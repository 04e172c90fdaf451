#pragma once

#include <functional>

/// What the buttons of the case window open in other areas.
namespace quorvan {

/// The plain dialog that registers a case. The caller has checked Regra::CadastrarProcesso.
struct AbreCadastroProcesso {};

/// The task module, searching for the name of the logged-on user. No right is asked, and the main window stays.
struct AbreTarefasDoUsuario {};

/// The office's finance module, which hides the main window.
struct AbreKolm {
    /// Asked only when the module is not open yet: it runs `abre` once the user may go on, which may be after the
    /// database has answered, and never when not.
    std::function<void(std::function<void()> abre)> podeCriar;
};

} // namespace quorvan
