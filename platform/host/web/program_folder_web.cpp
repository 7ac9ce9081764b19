// A page's programs have no folder of their own: their data set is packed into the page's files.
#include "platform/internal/program_folder.h"

std::string program_folder() {
    return "";
}
