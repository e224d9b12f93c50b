# The baseline of the batch benchmark: the same formula in awk's doubles, one result per line,
# for the rows of gen_rows.awk (radiator 0 panel, 1 cast sectional).
{
    k = ($4 == "0") ? 8.3 : 12
    printf "%.15g lt\n", 0.0336 * (k * $1) * ($3 * $2 / 10 + 2)
}
