"""Draws the campaign's difficulty curve from the bot's CSV (thermaze-bot --csv): per level, in the order the
map unlocks them, the share of seeds the bot won (bars) and the median score of those wins (line); and, given
the campaign command's CSV (thermaze-bot --campaign --csv), below it the score each campaign carries from level
to level.

    python3 tools/difficulty_plot.py docs/difficulty.csv docs/difficulty.png [docs/campaign.csv]
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_rows(source):
    with open(source, newline="") as handle:
        return list(csv.DictReader(handle))


def draw_campaigns(axis, rows, last_level):
    campaigns = {}
    for row in rows:
        campaigns.setdefault(int(row["campaign"]), []).append(row)
    for number, levels in sorted(campaigns.items()):
        levels.sort(key=lambda row: int(row["level"]))
        won = [row for row in levels if row["won"] == "1"]
        axis.plot([0] + [int(row["level"]) for row in won],
                  [int(levels[0]["score_before"])] + [int(row["score_after"]) for row in won],
                  linewidth=1, label="campaign %d" % number)
        if levels[-1]["won"] != "1":
            axis.plot([int(levels[-1]["level"])], [int(levels[-1]["score_before"])], marker="x",
                      color="black")
    axis.axhline(0, color="grey", linewidth=0.5)
    axis.set_xlim(0.3, last_level + 0.7)
    axis.set_xlabel("level, in the order the campaign map unlocks them (x: lost at every try)")
    axis.set_ylabel("score carried")
    axis.set_title("The score carried through whole campaigns, a lost level tried again at its next seed")
    axis.legend(loc="lower left", fontsize=8)


def main(source, target, campaign_source=None):
    rows = read_rows(source)
    levels = [int(row["level"]) for row in rows]
    win_rate = [100.0 * int(row["wins"]) / max(1, int(row["seeds"])) for row in rows]
    median = [int(row["median_score"]) if int(row["wins"]) else None for row in rows]

    if campaign_source:
        figure, (rate_axis, carried_axis) = plt.subplots(2, 1, figsize=(12, 8), dpi=100)
    else:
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
    if campaign_source:
        draw_campaigns(carried_axis, read_rows(campaign_source), max(levels))
    figure.tight_layout()
    figure.savefig(target)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: difficulty_plot.py CSV PNG [CAMPAIGN_CSV]")
    main(*sys.argv[1:])
