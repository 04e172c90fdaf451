#include "documents/dispatch.h"

namespace quorvan::documents {

// The jobs of each kind register their starters here as they are built.
void registraJobs() {}

} // namespace quorvan::documents
