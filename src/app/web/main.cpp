#include "app/web/WebApp.h"

int main() {
    app::WebApp::Launch();
    return 0;  // the page's animation frames run the game from here on
}
