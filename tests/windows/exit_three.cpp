// A stand-in command interpreter for the shell escape's test: ends at once
// with status 3.
int main() {
    return 3;
}
