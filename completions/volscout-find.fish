# fish completion for volscout-find: the options, folders for -C, files for
# --page, and the Scope menu of the collection named by -C for --scope.

function __volscout_find_scopes
    set -l tokens (commandline -opc)
    set -l collection
    set -l i (contains -i -- -C $tokens)
    and set collection -C $tokens[(math $i + 1)]
    volscout-find $collection --list-scopes 2>/dev/null | string replace -r '^(\d+)\t[^\t]*\t([^\t]*).*' '$1\t$2'
    printf 'none\tleave every item unticked\n'
end

complete -c volscout-find -f
complete -c volscout-find -s C -x -a '(__fish_complete_directories)' -d 'Search the collection in this folder'
complete -c volscout-find -l match-case -d 'Tell upper and lower case apart'
complete -c volscout-find -l match-accents -d 'Tell accented letters apart'
complete -c volscout-find -l quick -d 'Quick search: compare the text as it stands'
complete -c volscout-find -l whole-words -d 'A match must not be part of a longer word'
complete -c volscout-find -l all-words -d 'Every word of the text, in any order'
complete -c volscout-find -l scope -x -a '(__volscout_find_scopes)' -d 'Tick an item of the Scope menu'
complete -c volscout-find -l list-scopes -d 'Print the Scope menu and exit'
complete -c volscout-find -l check-config -d 'Print the problems of VOLSCOUT.CFG and exit'
complete -c volscout-find -l sort -x -a 'relevance title path' -d 'Order of the documents'
complete -c volscout-find -l page -r -F -d 'Write the results page to this file'
complete -c volscout-find -l classic-page -d 'Write the classic results page'
complete -c volscout-find -l no-open -d 'Do not open the results page'
complete -c volscout-find -l json -d 'One JSON object per document'
complete -c volscout-find -l null -d 'End each output line with NUL'
complete -c volscout-find -s j -x -d 'Number of workers'
complete -c volscout-find -l build-index -d "Build or update the collection's index and exit"
complete -c volscout-find -l index -r -F -d 'Answer from or build the index at this file'
complete -c volscout-find -l no-index -d 'Read every file, even where an index exists'
complete -c volscout-find -s h -l help -d 'Print the help and exit'
complete -c volscout-find -l version -d 'Print the version and exit'
