#include <cstdio>

int main() {
    std::puts("sternhalma");
    return 0;
}
