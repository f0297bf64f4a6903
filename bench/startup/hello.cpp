// The smallest C++ program that starts, prints and ends: the floor for the headless start-up.
#include <iostream>

int main() {
    std::cout << "hello\n";
    return 0;
}
