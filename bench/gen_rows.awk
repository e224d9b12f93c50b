# Batch input for the throughput benchmark: `rows` lines of realistic buildings,
# CAPACITY<TAB>HEIGHT<TAB>STOREYS<TAB>RADIATOR with the full stop as separator. The seed is
# fixed, so every run reads the same file.
BEGIN {
    srand(20261215)
    for (i = 0; i < rows; i++) {
        printf "%.2f\t%.2f\t%d\t%d\n", 10 + rand() * 1990, 2.5 + rand() * 2, 1 + int(rand() * 40),
            int(rand() * 2)
    }
}
