# Draws the balancing report of a headless run: money and income per minute over game time,
# items sold on the right-hand axis, and a labelled vertical line at every unlock and upgrade.
# The game runs it as: gnuplot -c report.gp REPORT_CSV UNLOCKS_CSV OUT_PNG UNLOCK_COUNT
# (the count tells whether UNLOCKS_CSV has any rows, since gnuplot refuses an empty data set).

if (ARGC < 4) {
    print "usage: gnuplot -c report.gp REPORT_CSV UNLOCKS_CSV OUT_PNG UNLOCK_COUNT"
    exit status 2
}
report = ARG1
unlocks = ARG2
unlockCount = int(ARG4)

set datafile separator comma
set datafile commentschars "#"

# A first pass without output finds the highest money, income and item count, so the markers
# reach the top of the plot. (Money is empty until the level has loaded: stats would refuse a
# column without numbers, a plot does not.)
set terminal unknown
plot report skip 1 using ($1 / 60):2 notitle, report skip 1 using ($1 / 60):3 notitle, \
     report skip 1 using ($1 / 60):4 axes x1y2 notitle
top = GPVAL_DATA_Y_MAX > 0 ? GPVAL_DATA_Y_MAX * 1.15 : 1
soldTop = GPVAL_DATA_Y2_MAX > 0 ? GPVAL_DATA_Y2_MAX * 1.15 : 1

set terminal pngcairo size 1280,720 font "DejaVu Sans,11" noenhanced
set output ARG3
set title "Balancing report"
set xlabel "game time (minutes)"
set ylabel "money"
set y2label "items sold"
set yrange [0:top]
set y2range [0:soldTop]
set autoscale xfixmax
set ytics nomirror
set y2tics
set grid xtics ytics
set key below horizontal spacing 1.5
set bmargin 6
set offsets 0, 0, 0, 0

label(kind, id, tier) = kind eq "upgrade" ? id . " " . tier : id

if (unlockCount > 0) {
    plot report skip 1 using ($1 / 60):2 with lines lw 2 lc rgb "#1f77b4" title "money", \
         report skip 1 using ($1 / 60):3 with lines lw 2 lc rgb "#2ca02c" title "income per minute", \
         report skip 1 using ($1 / 60):4 axes x1y2 with steps lw 1 lc rgb "#ff7f0e" title "items sold", \
         unlocks skip 1 using ($1 / 60):(top) with impulses lw 1 dt 2 lc rgb "#7f7f7f" notitle, \
         unlocks skip 1 using ($1 / 60):(top):(label(strcol(2), strcol(3), strcol(4))) \
             with labels rotate by 90 right offset -0.8, -0.5 font ",9" tc rgb "#404040" notitle
} else {
    plot report skip 1 using ($1 / 60):2 with lines lw 2 lc rgb "#1f77b4" title "money", \
         report skip 1 using ($1 / 60):3 with lines lw 2 lc rgb "#2ca02c" title "income per minute", \
         report skip 1 using ($1 / 60):4 axes x1y2 with steps lw 1 lc rgb "#ff7f0e" title "items sold"
}
