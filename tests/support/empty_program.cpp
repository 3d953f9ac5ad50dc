// The whole of a program that links one library in full, to show that the library links
// every library whose symbols it uses.
int main() { return 0; }
