# fish completion for weza, wez and wezcalc: their options, the values of --format, and sheet
# files (*.wez) for FILE (any file after wezcalc's --text). Installed under each program's name,
# so that fish loads it for whichever is completed first.

# The directories and sheet files that begin with the word being completed.
function __weza_sheet_files
    set -l word (commandline -ct | string unescape)
    or set word (commandline -ct)
    __fish_complete_directories $word
    for f in $word*.wez $word*.WEZ
        test -f $f; and echo $f
    end
end

for program in weza wez
    complete -c $program -s h -l help -d 'show the help and exit'
    complete -c $program -s V -l version -d 'show the version and exit'
    complete -c $program -l no-mouse -d 'no mouse reporting, so the terminal can select text'
    complete -c $program -x -a '(__weza_sheet_files)'
end

complete -c wezcalc -s h -l help -d 'show the help and exit'
complete -c wezcalc -s V -l version -d 'show the version and exit'
complete -c wezcalc -l single -d 'compute as wez does (single precision, 7 digits)'
complete -c wezcalc -l round -d 'every result to two decimal places'
complete -c wezcalc -l unit -x -d 'unit behind every result'
complete -c wezcalc -l set -x -d 'value of a placeholder: !=NUMBER or ?=NUMBER'
complete -c wezcalc -l text -d 'FILE is a plain UTF-8 text'
complete -c wezcalc -l format -x -a 'sheet tsv json' -d 'output format'
complete -c wezcalc -l strict -d 'refuse a task whose number the sheet reads otherwise than written'
complete -c wezcalc -s e -l task -x -d 'compute TASK and print its result'
complete -c wezcalc -n 'not __fish_seen_argument -l text' -x -a '(__weza_sheet_files)'
complete -c wezcalc -n '__fish_seen_argument -l text' -F
