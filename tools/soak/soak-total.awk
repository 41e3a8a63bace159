# Sums the summaries of several soak players (run-soak.sh) into one: games,
# commands, the wizard share, keys and commands by share, and the table of
# the kinds of level.
/^soak: seed [0-9]+: / {
    players++
    for (i = 1; i <= NF; i++) {
        if ($(i + 1) == "games,") games += $i
        if ($(i + 1) == "commands,") commands += $i
    }
    if ($0 ~ /stopped at a failure/) stopped++
}
/^soak: [0-9]+ games, [0-9]+ of them in wizard mode/ {
    wizard += $4
    gsub(/\(/, "", $10); travellers += $10
    trips += $13
}
/^soak: (play|wizard mode): [0-9]+ keys pressed/ {
    share = ($2 == "play:") ? 0 : 1
    off = share ? 4 : 3
    keys[share] += $(off); given[share] += $(off + 3); acted[share] += $(off + 6)
}
/^soak: .* +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+$/ {
    name = $0
    sub(/^soak: /, "", name)
    sub(/ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+$/, "", name)
    if (!(name in seen)) { seen[name] = 1; order[++kinds] = name }
    for (c = 1; c <= 5; c++) cell[name, c] += $(NF - 5 + c)
}
END {
    printf "soak: all %d players: %d games, %d commands%s\n", players, games, commands,
        stopped ? sprintf(" (%d stopped at a failure)", stopped) : ""
    printf "soak: all players: %d games in wizard mode (%d wizard travellers, %d trips)\n",
        wizard, travellers, trips
    printf "soak: all players: play: %d keys pressed, %d commands given, %d commands that acted\n",
        keys[0], given[0], acted[0]
    printf "soak: all players: wizard mode: %d keys pressed, %d commands given, %d commands that acted\n",
        keys[1], given[1], acted[1]
    printf "soak: %-26s %12s %12s %12s %12s %12s\n", "level kind", "games/play", "cmds/play",
        "games/wizard", "cmds/wizard", "walked in"
    for (k = 1; k <= kinds; k++) {
        n = order[k]
        printf "soak: %-26s %12d %12d %12d %12d %12d\n", n, cell[n, 1], cell[n, 2],
            cell[n, 3], cell[n, 4], cell[n, 5]
        if (cell[n, 1] + cell[n, 3] == 0)
            never = never " " n ";"
    }
    printf "soak: all players: level kinds never entered:%s\n", never == "" ? " none" : never
}
