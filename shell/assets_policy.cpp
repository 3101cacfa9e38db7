#include "assets.h"

namespace coffrely::shell {

// Only our own files run; the PDF reader's worker may start from a blob. Inline styles are
// allowed because the charts and React set style attributes.
const char* const kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; font-src 'self' data:; connect-src 'self'; worker-src 'self' blob:; "
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

}  // namespace coffrely::shell
