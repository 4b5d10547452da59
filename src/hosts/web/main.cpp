// The page's entry: the solver on the page's host. A page has no command
// line, so only the form; its end shows on the page.
#include "quorvandine.h"
#include <quorvandine/web_host.h>

int main() {
    web::attach("quorvandine");
    run_program();
    web::finish(0);
}
