"""Draws the campaign's difficulty curve from the bot's CSV (thermaze-bot --csv): per level, in the order the
map unlocks them, the share of seeds the bot won (bars) and the median score of those wins (line).

    python3 tools/difficulty_plot.py docs/difficulty.csv docs/difficulty.png
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main(source, target):
    with open(source, newline="") as handle:
        rows = list(csv.DictReader(handle))
    levels = [int(row["level"]) for row in rows]
    win_rate = [100.0 * int(row["wins"]) / max(1, int(row["seeds"])) for row in rows]
    median = [int(row["median_score"]) if int(row["wins"]) else None for row in rows]

    figure, rate_axis = plt.subplots(figsize=(12, 4.5), dpi=100)
    rate_axis.bar(levels, win_rate, color="#3c78fa", width=0.8, label="levels won by the bot (% of seeds)")
    rate_axis.set_xlabel("level, in the order the campaign map unlocks them")
    rate_axis.set_ylabel("won (% of seeds)")
    rate_axis.set_ylim(0, 105)
    rate_axis.set_xlim(0.3, max(levels) + 0.7)
    score_axis = rate_axis.twinx()
    score_axis.plot([lvl for lvl, m in zip(levels, median) if m is not None],
                    [m for m in median if m is not None], color="#d04010", marker=".", linewidth=1,
                    label="median score of the wins")
    score_axis.set_ylabel("median score of the wins")
    seeds = rows[0]["seeds"] if rows else "0"
    rate_axis.set_title("Thermaze's campaign as the bot plays it (%s seeds a level)" % seeds)
    handles = rate_axis.get_legend_handles_labels()[0] + score_axis.get_legend_handles_labels()[0]
    labels = rate_axis.get_legend_handles_labels()[1] + score_axis.get_legend_handles_labels()[1]
    rate_axis.legend(handles, labels, loc="lower left", fontsize=8)
    figure.tight_layout()
    figure.savefig(target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: difficulty_plot.py CSV PNG")
    main(sys.argv[1], sys.argv[2])
