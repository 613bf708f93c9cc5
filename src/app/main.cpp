#include <cstdio>

int main() {
    std::puts("Vrellin");
    return 0;
}
