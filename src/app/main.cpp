#include "shell/application.h"

int main(int argc, char* argv[]) {
    return tessaly::runApplication(argc, argv);
}
